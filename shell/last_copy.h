#pragma once

namespace tavro {

class ClipboardWatcher;

// Called as the program ends: when its last Copy is still on the X11 clipboard, the copied text
// outlives the program. A running clipboard manager takes it over (the toolkit hands it over as
// it shuts down); without one, the clipboard keeper beside the program serves it until another
// program copies. `watcher` stops listening first: the keeper taking the clipboard is not a
// change to harvest. A keeper that cannot be started is reported on standard error.
void keepLastCopyAfterTheEnd(ClipboardWatcher& watcher);

}  // namespace tavro
