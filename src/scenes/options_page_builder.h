#pragma once

class Button;
class OptionsPage;

// The settings' second page on a canvas of its own above every other of the scene: a shaded card
// ("optionsPage") with a row for each option, its value on a key ("reducedMotionButton",
// "textSizeButton", "leftKeyButton", "rightKeyButton", "hapticsButton") and the way back
// ("optionsBackButton") with, where the back end can move a save, "exportSaveButton" and
// "importSaveButton" beside it. `opener` (the settings panel's optionsButton) opens it.
OptionsPage* BuildOptionsPage(Button* opener);
