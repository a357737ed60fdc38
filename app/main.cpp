#include "app/command_line.h"
#include "app/main_frame.h"
#include "radiolink/clock.h"

#include <QApplication>
#include <QTimer>
#include <cstdio>

void ravtuneInitResources();

int main(int argc, char* argv[])
{
    std::vector<std::string> args(argv + 1, argv + argc);
    const ravtune::app::CommandLine cl = ravtune::app::parseCommandLine(args);
    if (!cl.error.empty()) {
        std::fprintf(stderr, "ravtune: %s\n%s", cl.error.c_str(), ravtune::app::usageText().c_str());
        return 2;
    }
    if (cl.help) {
        std::fputs(ravtune::app::usageText().c_str(), stdout);
        return 0;
    }
    if (cl.version) {
        std::puts("ravtune 2.40");
        return 0;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ravtune"));
    ravtuneInitResources();

    ravtune::radiolink::SystemClock clock;
    ravtune::app::FrameEnvironment env;
    env.clock = &clock;
    ravtune::app::MainFrame frame({cl.simulatedModel}, env);
    frame.show();
    // The setup runs once the frame is on screen, as its first event.
    QTimer::singleShot(0, &frame, [&frame] { frame.setup(); });
    return QApplication::exec();
}
