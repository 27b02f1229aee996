#pragma once

#include "actions/action_cue_presenter.h"
#include "actions/action_cue_settings.h"
#include "actions/action_executor.h"
#include "actions/app_action_notifier.h"
#include "model/rule_store.h"
#include "model/shell_command_settings.h"
#include "model/to_qstring.h"
#include "platform/defaults/user_defaults.h"
#include "ui/rule_editor.h"

#include "fake_accessibility.h"
#include "fake_input_event_poster.h"
#include "fake_keyboard_layout.h"
#include "fake_workspace.h"
#include "gesture_action_builders.h"
#include "virtual_scheduler.h"

#include <QComboBox>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace korvanta {

// A rule editor on a real rule store over temporary defaults, with every
// layer an action reaches faked, so that Test Action runs for real and
// leaves its traces here. The store starts with the rules a test adds.
class RuleEditorFixture : public testing::Test {
protected:
    RuleEditorFixture() { store.setRules({}); }

    // Adds the rule to the store and opens the editor on it, as a window
    // of the given kind.
    RuleEditor& edit(const GestureRule& rule, Qt::WindowFlags flags = {})
    {
        QList<GestureRule> rules = store.rules();
        rules.append(rule);
        store.setRules(rules);
        m_editor = std::make_unique<RuleEditor>(store, *store.binding(rule.id), defaults, environment);
        m_editor->setWindowFlags(flags);
        m_editor->resize(720, 900);
        m_editor->show();
        writes = std::make_unique<QSignalSpy>(&store, &RuleStore::rulesChanged);
        return *m_editor;
    }

    RuleEditor& editor() { return *m_editor; }

    GestureRule stored() const { return store.rules().back(); }
    // The rule as the store held it after the write of that number.
    GestureRule written(qsizetype write) const
    {
        return writes->at(write).at(0).value<QList<GestureRule>>().back();
    }

    void setShellCommandsEnabled(bool enabled) { defaults.setBool(toQString(ShellCommandSettings::enabledKey), enabled); }
    void setActionCuesEnabled(bool enabled) { defaults.setBool(QString::fromLatin1(ActionCueSettings::enabledKey), enabled); }

    // Picks an entry of a pop-up as a user does: the entry becomes current
    // and the pop-up reports the choice.
    static void choose(QComboBox* picker, const QString& text)
    {
        const int index = picker->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        picker->setCurrentIndex(index);
        emit picker->activated(index);
    }

    static QStringList entries(const QComboBox* picker)
    {
        QStringList texts;
        for (int index = 0; index < picker->count(); ++index)
            texts << picker->itemText(index);
        return texts;
    }

    QTemporaryDir directory;
    UserDefaults defaults{QStringLiteral("com.velmor.korvanta"), directory.path()};
    RuleStore store{defaults};
    VirtualScheduler scheduler;
    FakeInputEventPoster input;
    FakeAccessibility accessibility;
    FakeWorkspace workspace;
    FakeKeyboardLayout layout;
    ActionCuePresenter presenter{scheduler, defaults, workspace};
    AppActionNotifier appActions;
    std::vector<QString> started;
    ActionEnvironment environment{
        input,
        accessibility,
        workspace,
        layout,
        presenter,
        appActions,
        defaults,
        scheduler,
        [] {},
        [this](const QString& program, const QStringList&) { started.push_back(program); },
    };
    std::unique_ptr<QSignalSpy> writes;

private:
    std::unique_ptr<RuleEditor> m_editor;
};

inline GestureRule ruleWith(GestureKind kind, std::optional<std::int64_t> fingers, GestureAction action)
{
    GestureRule rule;
    rule.gesture = kind;
    rule.fingerCount = fingers;
    rule.action = std::move(action);
    return rule;
}

} // namespace korvanta
