// ravtune-bench: timing and resource figures of the radio link and of the program, in
// one table. Run it through scripts/bench, which builds the programs and provides the
// X display the whole-program figures need.

#include "figures.h"
#include "follow_bench.h"
#include "link_bench.h"
#include "network_bench.h"
#include "noisy_read_bench.h"
#include "program_bench.h"

#include <QCoreApplication>
#include <cstdio>
#include <cstring>
#include <string>

using namespace ravtune::bench;

int main(int argc, char** argv)
{
    // The QCoreApplication is created first so that applicationDirPath can find the sibling
    // programs in this binary's directory.
    QCoreApplication app(argc, argv);
    const std::string binDir = QCoreApplication::applicationDirPath().toStdString();
    // The designated initializers set only the program paths. Every other option keeps its default
    // from the option struct.
    LinkBenchOptions link{.radiosim = binDir + "/ravtune-radiosim"};
    ProgramBenchOptions program{.ravtune = binDir + "/ravtune", .radiosim = link.radiosim};
    FollowBenchOptions follow{.ravtune = program.ravtune, .radiosim = link.radiosim};
    NetworkBenchOptions network{.radiosim = link.radiosim};
    bool quick = false;
    bool linkOnly = false;
    bool networkOnly = false;
    bool noisyOnly = false;
    // The flags can be combined. Any unknown argument prints the usage text and exits with 2.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--quick") == 0) {
            quick = true;
        } else if (std::strcmp(argv[i], "--link") == 0) {
            linkOnly = true;
        } else if (std::strcmp(argv[i], "--network") == 0) {
            networkOnly = true;
        } else if (std::strcmp(argv[i], "--noisy") == 0) {
            noisyOnly = true;
        } else {
            std::fprintf(stderr, "Usage: ravtune-bench [--quick] [--link] [--network] [--noisy]\n"
                                 "  --quick    fewer repeats (a check that everything runs, not figures)\n"
                                 "  --link     only the radio link's figures (no X display needed)\n"
                                 "  --network  only the memory read over ser2net next to the pty\n"
                                 "  --noisy    only the memory read on a noisy line next to a clean one\n");
            return 2;
        }
    }
    // --quick shrinks the repeats, stretches and channel count of every bench so the run only
    // checks that everything works.
    if (quick) {
        link.waitRepeats = 3;
        link.pollRepeats = 1;
        link.exchangeRepeats = 4;
        program.startupRuns = 1;
        program.minimisedSeconds = 2;
        program.rigctlExchanges = 3;
        follow.seconds = 3;
        follow.knobTurns = 2;
        network.channels = 10;
    }
    const NoisyReadOptions noisy{.radiosim = link.radiosim};
    // --noisy is checked before --network, so when both are given only the noisy bench runs.
    // Neither option runs the link bench.
    if (noisyOnly) {
        const std::vector<Figure> figures = runNoisyReadBench(noisy);
        printTable(figures, stdout);
        return figures.empty() ? 1 : 0;
    }
    if (networkOnly) {
        const std::vector<Figure> figures = runNetworkBench(network);
        printTable(figures, stdout);
        return figures.empty() ? 1 : 0;
    }

    // runLinkBench fills this value, and the rigctl bench later compares against it. It stays at
    // zero ms and zero bytes if the link bench stops early.
    ExchangeTime fastFa;
    std::vector<Figure> figures = runLinkBench(link, &fastFa);
    std::fprintf(stderr, "ravtune-bench: memory read over ser2net...\n");
    for (Figure& f : runNetworkBench(network))
        figures.push_back(std::move(f));
    std::fprintf(stderr, "ravtune-bench: memory read on a noisy line...\n");
    for (Figure& f : runNoisyReadBench(noisy))
        figures.push_back(std::move(f));
    // --link still includes the network and noisy reads. It stops before the rigctl, retry,
    // program and follow benches.
    if (linkOnly) {
        printTable(figures, stdout);
        return figures.empty() ? 1 : 0;
    }
    for (Figure& f : runRigctlBench(program, fastFa))
        figures.push_back(std::move(f));
    std::fprintf(stderr, "ravtune-bench: following and retrying on the link...\n");
    for (Figure& f : runRetryBench(follow))
        figures.push_back(std::move(f));
    std::fprintf(stderr, "ravtune-bench: ravtune start-up and minimised...\n");
    for (Figure& f : runProgramBench(program))
        figures.push_back(std::move(f));
    std::fprintf(stderr, "ravtune-bench: ravtune following the radio...\n");
    for (Figure& f : runFollowBench(follow))
        figures.push_back(std::move(f));
    printTable(figures, stdout);
    // Targets are reported, not enforced; only a run that measured nothing fails.
    return figures.empty() ? 1 : 0;
}
