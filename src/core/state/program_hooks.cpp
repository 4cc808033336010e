/*
 * Reports which program hooks are filled, taking the X-list first and then the quick commands by
 * index.
 */
#include "core/state/program_hooks.h"

namespace zembrix {

std::vector<THookState> ListProgramHooks(const ProgramHooks& hooks) {
    std::vector<THookState> all;
// `#path` turns the member path into its text, and bool() tests whether the std::function holds a
// target.
#define ZEMBRIX_LIST_HOOK(path, reach) all.push_back({QStringLiteral(#path), bool(hooks.path), THookReach::reach});
    ZEMBRIX_PROGRAM_HOOKS(ZEMBRIX_LIST_HOOK)
#undef ZEMBRIX_LIST_HOOK
    for (int command = 0; command < QuickCommandCount; ++command)
        all.push_back({QStringLiteral("Actions.Commands.") + QLatin1String(QuickCommandName(QuickCommand(command))),
                       hooks.Actions.Has(QuickCommand(command)), THookReach::Everywhere});
    return all;
}

} // namespace zembrix
