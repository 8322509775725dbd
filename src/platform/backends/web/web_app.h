#pragma once

// Runs the game in the page: reads the options from the page's address (?scene=GamePlay&autoplay&
// verbose), reads the save folder back from the browser's storage, then boots and drives the game
// loop on the browser's animation frames. Returns at once, 0 once the page has been asked for the
// save folder or 1 after printing why it cannot start; the game runs on after main has returned.
int RunPage();
