#pragma once

// The highest price a shop record may ask, in coins: prices are refused at load outside 0 to this,
// so a purchase can neither pay coins out (a negative price) nor wrap the balance past an int.
constexpr int MostPrice = 1000000000;
