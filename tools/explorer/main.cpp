// zentrel-explorer: asks every controller every question in every situation and writes the
// pilot's reference, docs/dialogue.md.
//
//   zentrel-explorer --out docs/dialogue.md      # write the page
//   zentrel-explorer --check docs/dialogue.md    # fail when the page is out of date, or when a
//                                                # cell is silent without a reason, answered
//                                                # twice, crashed or leaked
#include <CLI/CLI.hpp>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "tools/explorer/Matrix.h"
#include "tools/explorer/Table.h"

// Runs the matrix once, renders it to markdown plus findings, then either writes the page or
// compares it with an existing one. Both modes print the findings to stderr first and share the
// exit status: 0 only when there are no findings and the page was written or matches, 1 otherwise,
// 2 for a wrong choice of mode.
int main(int argc, char** argv) {
    CLI::App app{"Asks every controller every question in every situation of the vessel"};
    explorer::Options options;
    options.zentrelPath = ZENTREL_MODULE_PATH;
    options.tarnholdPath = TARNHOLD_MODULE_PATH;
    options.singlePath = ZENTREL_SINGLE_MODULE_PATH;
    std::string out;
    std::string check;
    app.add_option("--out", out, "write the page to this file");
    app.add_option("--check", check, "compare the page with this file");
    app.add_option("-j,--jobs", options.jobs, "controller kinds explored at once")
        ->check(CLI::Range(1, 64));
    app.add_option("--seed", options.seed, "seed of the simulator's random numbers");
    // The macro returns from main itself on a parse error or --help, so nothing below runs with
    // half-read options.
    CLI11_PARSE(app, argc, argv);
    // Equal emptiness means both paths were given or neither was.
    if (out.empty() == check.empty()) {
        std::fprintf(stderr, "zentrel-explorer: give exactly one of --out and --check\n");
        return 2;
    }

    const explorer::Table table = explorer::Render(explorer::RunMatrix(options));
    for (const std::string& finding : table.findings) {
        std::fprintf(stderr, "zentrel-explorer: %s\n", finding.c_str());
    }
    if (!out.empty()) {
        std::ofstream file(out);
        file << table.markdown;
        if (!file) {
            std::fprintf(stderr, "zentrel-explorer: %s: cannot write\n", out.c_str());
            return 1;
        }
        std::printf("zentrel-explorer: wrote %s (%zu findings)\n", out.c_str(),
                    table.findings.size());
        // Findings fail the run even though the page has been written, so a build step notices
        // them while the page can still be read.
        return table.findings.empty() ? 0 : 1;
    }
    std::ifstream file(check);
    if (!file) {
        std::fprintf(stderr, "zentrel-explorer: %s: cannot read\n", check.c_str());
        return 1;
    }
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string current((std::istreambuf_iterator<char>(file)),
                              std::istreambuf_iterator<char>());
    // Starts from the findings and can only turn false, so a page that matches exactly still fails
    // when one finding exists.
    bool ok = table.findings.empty();
    if (current != table.markdown) {
        std::fprintf(stderr,
                     "zentrel-explorer: %s is out of date; run `make dialogue` and commit it\n",
                     check.c_str());
        // The fresh page goes beside the checked one, docs/dialogue.md.new for docs/dialogue.md,
        // so a check leaves the page itself unchanged.
        const std::string fresh = check + ".new";
        std::ofstream(fresh) << table.markdown;
        std::fprintf(stderr, "zentrel-explorer: the current table is in %s\n", fresh.c_str());
        ok = false;
    }
    return ok ? 0 : 1;
}
