// Once the main window is built, every hook the program keeps is filled: the calls of the core
// and the panels into the parts that own the behaviour, the quick actions' commands, and the
// language switch's calls. Only a hook the X-list marks as Windows-only may stay empty.
#include "core/settings/language_switch.h"
#include "core/state/program_hooks.h"
#include "support/main_form_fixture.h"

#include <QTest>

using namespace zembrix;
using namespace zembrix::test;

class TestProgramHooks : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyHookIsFilled() {
        StartedMainForm run;
        QVERIFY(run.Start());
        QStringList empty;
        const std::vector<THookState> hooks = ListProgramHooks(run.State().Hooks);
        QVERIFY(hooks.size() > size_t(QuickCommandCount));
        for (const THookState& hook : hooks)
            if (!hook.Filled && hook.Reach != THookReach::WindowsOnly)
                empty << hook.Path;
        const LanguageSwitchHooks& language = run.form->LanguageHooks();
#define ZEMBRIX_CHECK_LANGUAGE_HOOK(name)                                                                    \
    if (!language.name)                                                                                      \
        empty << QStringLiteral("LanguageSwitch." #name);
        ZEMBRIX_LANGUAGE_SWITCH_HOOKS(ZEMBRIX_CHECK_LANGUAGE_HOOK)
#undef ZEMBRIX_CHECK_LANGUAGE_HOOK
        QVERIFY2(empty.isEmpty(), qPrintable(QStringLiteral("empty hooks: ") + empty.join(QStringLiteral(", "))));
    }
};

QTEST_MAIN(TestProgramHooks)
#include "tst_program_hooks.moc"
