#include "app/command_line.h"
#include "app/frame_texts.h"
#include "app/main_frame.h"
#include "radiolink/clock.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <cstdio>
#include <filesystem>

void ravtuneInitResources();

int main(int argc, char* argv[])
{
    QElapsedTimer sinceStart;
    sinceStart.start();
    std::vector<std::string> args(argv + 1, argv + argc);
    ravtune::app::CommandLine cl = ravtune::app::parseCommandLine(args);
    if (!cl.error.empty()) {
        std::fprintf(stderr, "ravtune: %s\n%s", cl.error.c_str(), ravtune::app::usageText().c_str());
        return 2;
    }
    if (cl.help) {
        std::fputs(ravtune::app::usageText().c_str(), stdout);
        return 0;
    }
    if (cl.version) {
        std::printf("ravtune %s\n", ravtune::app::texts::kVersion);
        return 0;
    }

    // The setup changes into the profile's directory, so file names given on the command
    // line are taken from where the program was started before it does.
    const auto fromStartDirectory = [](std::string& name) {
        std::error_code ec;
        if (!name.empty()) {
            const std::filesystem::path absolute = std::filesystem::absolute(name, ec);
            if (!ec)
                name = absolute.string();
        }
    };
    fromStartDirectory(cl.tracePath);
    for (std::string& file : cl.memorySets)
        fromStartDirectory(file);

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ravtune"));
    ravtuneInitResources();

    ravtune::radiolink::SystemClock clock;
    ravtune::app::FrameEnvironment env;
    env.clock = &clock;
    // The radio's exchanges run on a thread of their own: the windows never wait on them.
    env.execution = ravtune::session::Execution::Worker;
    ravtune::app::MainFrame frame({cl.simulatedModel, cl.portDevice, cl.tracePath, cl.rigctldPort, cl.memorySets},
                                  env);
    frame.show();
    // For the benchmarks: how long the start-up took, and how much of it was the
    // protocol's own waits.
    const QByteArray report = qgetenv("RAVTUNE_STARTUP_REPORT");
    if (!report.isEmpty()) {
        QObject::connect(&frame, &ravtune::app::MainFrame::setupFinished, &frame, [&, report](bool) {
            std::fprintf(stderr, "ravtune-startup total_ms=%lld waits_ms=%lld\n",
                         static_cast<long long>(sinceStart.elapsed()),
                         static_cast<long long>(clock.requestedSleepMs()));
            if (report == "quit")
                QTimer::singleShot(0, qApp, [] { QApplication::exit(0); });
        });
    }
    // The setup runs once the frame is on screen, as its first event.
    QTimer::singleShot(0, &frame, [&frame] { frame.setup(); });
    return QApplication::exec();
}
