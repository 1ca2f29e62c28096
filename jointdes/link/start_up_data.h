#pragma once
// What jointdes holds from its start until the first node: the run's
// first result set with the defaults its model routines read, the material
// library of the working folder and an empty section table.
namespace jointdes {

class NodeRun;
struct JointdesState;

// Empties the run's first result set (no records held, no load groups,
// empty group sets and option bytes, no combination results), makes bar 1
// the current bar of the run's node (still empty at the start), forgets
// the task name, reads the material library ("Mater32.lib" of the options'
// working folder; a library that cannot be read is reported by the
// library's reader) and empties the section table.
void LoadStartUpData(JointdesState& state, NodeRun& run);

}  // namespace jointdes
