// zentrel_plan_scn: writes the simulator's scenario file for a plan (tests/orbiter/ScnFile.h),
// the plan read over the simulator installation's world.
#include <CLI/CLI.hpp>
#include <fstream>
#include <iostream>

#include "sim/scenario/Scenario.h"
#include "tests/orbiter/ScnFile.h"

// Exit codes tell failures apart: 1 when the output cannot be written, 2 when loading the plan or
// building the text throws.
int main(int argc, char** argv) {
    CLI::App app{"The simulator's scenario file for a plan"};
    std::string plan, installation, out;
    app.add_option("PLAN", plan, "the plan (a zentrel-sim scenario file)")->required();
    app.add_option("--installation", installation, "the simulator installation")
        ->required()
        ->check(CLI::ExistingDirectory);
    app.add_option("--out", out, "the .scn file to write")->required();
    // On bad arguments or a help request this macro returns from main with the parser's own code.
    CLI11_PARSE(app, argc, argv);
    try {
        zsim::ScenarioOptions options;
        options.installation = installation;
        const zsim::Scenario scenario = zsim::LoadScenarioFile(plan, options);
        const std::string text = zsim::orbiter::ScnFileFor(scenario, "Zentrel plan " + plan);
        // Opened only once the text is complete, so a plan that fails to load leaves an existing
        // output file untouched.
        std::ofstream file(out, std::ios::binary);
        file << text;
        // Closing flushes the buffer, so the check below also catches a write that fails only at
        // that point.
        file.close();
        if (!file) {
            std::cerr << "zentrel_plan_scn: cannot write " << out << "\n";
            return 1;
        }
    } catch (const std::exception& e) {
        std::cerr << "zentrel_plan_scn: " << e.what() << "\n";
        return 2;
    }
    return 0;
}
