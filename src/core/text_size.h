#pragma once

// The player's text size (StoreKeys::TextSize): every text of the game drawn at 100, 125 or 150 %
// of its size, each still fitted to its box. Read from the store at start-up and applied at once
// when it changes.
namespace TextSize {
inline constexpr int Sizes[] = {100, 125, 150};

int Percent();  // one of Sizes; anything else stored counts as 100
void Set(int percent);
int Next(int percent);  // the size after it, round to the first
void Apply();           // hands the stored size to every label
}  // namespace TextSize
