#pragma once
#include <string>
#include <vector>

// A look over the live widget tree for what a player would see as broken, one line per fault naming
// the widgets (their paths from the root object):
//  - a text whose drawn letters (measured as they are drawn) leave its box or the screen;
//  - a text drawn under the readable size (capital height in pixels on a 720-pixel-high screen);
//  - two texts, or two buttons, that overlap, neither inside the other, with nothing opaque between;
//  - a button a tap at its centre does not reach because another widget takes the tap, or one that
//    stays live above another dialog's modal layer;
//  - canvas particles drawn over a text or a button.
// What blocks the whole screen is a modal layer: buttons under it are meant to be inert. Images that
// take no taps count only as cover that hides what is under them (an opaque one hides a text fully
// inside it), never as faults of their own.
namespace LayoutCheck {
struct Rules {
    float minCapPixels = 14;  // capital height on a 720-pixel-high screen
    float slack = 1;          // canvas units a box may be passed or shared by before it counts
};

std::vector<std::string> Faults(const Rules& rules = {});
// The faults as one text, one a line (for a test's failure message).
std::string Describe(const std::vector<std::string>& faults);
}  // namespace LayoutCheck
