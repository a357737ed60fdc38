#pragma once

#include "common/command_target.h"
#include "session/radio_session.h"
#include "memories/ui/memory_commands.h"
#include "memories/ui/memory_dialogs.h"
#include "tests/support/sim_radio.h"
#include "tests/support/menu_recorder.h"
#include "tests/support/scratch_dir.h"

#include <QDir>
#include <QMdiArea>
#include <QStringList>

#include <deque>
#include <functional>
#include <map>
#include <memory>

using FakeMenus = ravtune::testsupport::MenuRecorder;
using ravtune::testsupport::SimRadio;

// Message boxes and file dialogs that record what they were asked and answer from a script.
struct ScriptedDialogs {
    struct Box {
        QString kind, caption, text;
    };
    std::vector<Box> boxes;
    bool answerYes = false;
    std::deque<QString> openAnswers;  // an exhausted queue answers Cancel
    std::deque<QString> saveAnswers;
    std::vector<QString> masks;
    // Called while each box is up, to look at the windows behind it.
    std::function<void(const Box&)> whileShown;

    ravtune::memories::MemoryDialogs hooks()
    {
        ravtune::memories::MemoryDialogs d;
        d.error = [this](QWidget*, const QString& c, const QString& t) { show({QStringLiteral("error"), c, t}); };
        d.inform = [this](QWidget*, const QString& c, const QString& t) { show({QStringLiteral("inform"), c, t}); };
        d.askYesNo = [this](QWidget*, const QString& c, const QString& t) {
            show({QStringLiteral("question"), c, t});
            return answerYes;
        };
        d.openFile = [this](QWidget*, const QString& mask) { return next(openAnswers, mask); };
        d.saveFile = [this](QWidget*, const QString& mask) { return next(saveAnswers, mask); };
        return d;
    }
    std::vector<Box> of(const char* kind) const
    {
        std::vector<Box> out;
        for (const Box& b : boxes) {
            if (b.kind == QLatin1String(kind))
                out.push_back(b);
        }
        return out;
    }

private:
    void show(Box box)
    {
        boxes.push_back(std::move(box));
        if (whileShown)
            whileShown(boxes.back());
    }
    QString next(std::deque<QString>& q, const QString& mask)
    {
        masks.push_back(mask);
        if (q.empty())
            return {};
        QString s = q.front();
        q.pop_front();
        return s;
    }
};

// A frame stand-in: an MDI area, the radio channel list, the facade, and a fresh current
// directory for the files the windows write.
struct MemoryFrame {
    explicit MemoryFrame(int modelCode) : radio(modelCode), model(modelCode)
    {
        previousDir = QDir::currentPath();
        QDir::setCurrent(QDir(dir.path()).path());
        // As the program does once the radio is identified: the link reads replies by its model.
        radio.link->setModel(ravtune::radiolink::radioModelFor(modelCode));
        mdi.resize(1000, 700);
        mdi.show();
        commands = std::make_unique<ravtune::memories::MemoryCommands>(session, ravtune::radiolink::radioModelFor(modelCode), &menus, &mdi,
                                                                        radioList, &mdi, dialogs.hooks());
    }
    ~MemoryFrame()
    {
        commands.reset();
        mdi.closeAllSubWindows();
        QDir::setCurrent(previousDir);
    }
    QString path(const char* name) const { return QDir(dir.path()).filePath(QString::fromLatin1(name)); }

    ravtune::testsupport::ScratchDir dir{"ravtune-memwin"};
    QString previousDir;
    SimRadio radio;
    ravtune::session::RadioSession session{*radio.link};
    int model;
    FakeMenus menus;
    ScriptedDialogs dialogs;
    ravtune::memories::ChannelList radioList;
    QMdiArea mdi;
    std::unique_ptr<ravtune::memories::MemoryCommands> commands;
};
