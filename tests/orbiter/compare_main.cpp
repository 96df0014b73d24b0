// zentrel_transcript_compare: does the simulator's transcript of a plan agree with zentrel-sim's
// transcripts of the same plan (tests/orbiter/TranscriptCompare.h)? Exit status 0 when it does,
// 1 when it does not, 2 when a transcript cannot be read.
#include <CLI/CLI.hpp>
#include <iostream>

#include "tests/orbiter/TranscriptCompare.h"

int main(int argc, char** argv) {
    CLI::App app{"Compares a simulator transcript with zentrel-sim's"};
    std::string candidate;
    std::vector<std::string> references;
    double margin = 0.0;
    app.add_option("SIMULATOR", candidate, "the simulator's transcript")->required();
    app.add_option("ZENTREL_SIM", references, "zentrel-sim's transcripts, one per seed")
        ->required();
    app.add_option("--margin", margin, "seconds allowed beyond zentrel-sim's spread")->required();
    CLI11_PARSE(app, argc, argv);
    try {
        std::vector<zsim::orbiter::Dialogue> theirs;
        for (const std::string& path : references)
            theirs.push_back(zsim::orbiter::ReadDialogue(path));
        const zsim::orbiter::Verdict verdict =
            zsim::orbiter::CompareDialogues(zsim::orbiter::ReadDialogue(candidate), theirs, margin);
        std::cout << verdict.report;
        return verdict.agrees ? 0 : 1;
    } catch (const std::exception& e) {
        std::cerr << "zentrel_transcript_compare: " << e.what() << "\n";
        return 2;
    }
}
