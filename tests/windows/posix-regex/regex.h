// POSIX regular expressions for GoogleTest in the Windows cross build, over std::regex.
//
// MinGW has no <regex.h>, and without it GoogleTest falls back to its "simple" expressions,
// which lack bracket expressions and intervals that the tests use ("NAV1 [0-9]{3}\.[0-9]{2}$").
// Only what GoogleTest calls is here: regcomp with REG_EXTENDED, regexec, regfree.
#pragma once

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct {
    void* compiled;  // std::regex, owned
    size_t re_nsub;
} regex_t;

typedef long regoff_t;
typedef struct {
    regoff_t rm_so;
    regoff_t rm_eo;
} regmatch_t;

#define REG_EXTENDED 1
#define REG_ICASE 2
#define REG_NOSUB 4
#define REG_NEWLINE 8

#define REG_NOMATCH 1
#define REG_BADPAT 2

int regcomp(regex_t* preg, const char* pattern, int cflags);
int regexec(const regex_t* preg, const char* string, size_t nmatch, regmatch_t* pmatch, int eflags);
void regfree(regex_t* preg);

#ifdef __cplusplus
}
#endif
