#pragma once
#include <string>

// The desktop's "export save": the store as its file holds it (saved first when changed), written
// beside the save as sidestrike-save.json for the player to carry to another device, where the
// page's "import save" takes it. Gives the file's path; "" when the store lives in memory only or
// the file could not be written (a warning says why).
std::string ExportSaveBeside();
