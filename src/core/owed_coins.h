#pragma once

// The coins a result dialog has decided to pay that its count-up has not credited yet, kept in the
// store beside the balance: whenever the store is written, balance plus owed is what the player
// has earned, so a game killed during a count-up pays the rest when it next starts.
namespace OwedCoins {
// Owed `coins` more (ignored unless above 0); saved at once, as the reward is decided.
void Add(int coins);
// What is owed now.
int Get();
// One coin credited to the balance and, while any is owed, taken off the owed. The writes wait for
// the next save: a count-up saves when it has finished.
void CreditOne();
// `coins` of the owed were credited by the caller at once: no longer owed.
void Settled(int coins);
// Everything owed credited to the balance and forgotten; returns the coins paid. Not saved here.
int PayAll();
}  // namespace OwedCoins
