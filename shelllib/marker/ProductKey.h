#pragma once
// HKEY_CURRENT_USER\Software\Fennquill, under which the main program
// registers itself, as a reader of that registration leaves it.

namespace fennquill {

// Windows: creates the key when it is missing, as the file manager's
// handler always has; an empty key in the registry is harmless.
// Linux: nothing. The registry there is a file in the user's configuration
// folder, rewritten whole on every change: creating it to read would leave
// a file and a folder behind for a mere look, and could write over the
// main program's registration saved at the same moment.
void CreateProductKeyWhereHarmless();

}  // namespace fennquill
