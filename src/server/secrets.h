#pragma once
#include <string>
#include <string_view>

// The hashing and randomness the server's tokens and run fingerprints are made with.
namespace Secrets {

// `bytes` fresh random bytes from the system's generator, as lowercase hex.
std::string RandomHex(size_t bytes);
// SHA-256 of `data`, as lowercase hex.
std::string Sha256Hex(std::string_view data);
// What is stored for a token: the hash of salt and token, so a copy of the database lets no one
// sign in as a player.
std::string TokenHash(std::string_view salt, std::string_view token);
// Compares two equally long strings in time that does not depend on where they differ.
bool SameSecret(std::string_view a, std::string_view b);

}  // namespace Secrets
