#pragma once
#include <string>
#include <vector>

// The options a page address may carry, as command-line words: "?scene=GamePlay&autoplay&seed=7"
// gives {"--scene", "GamePlay", "--autoplay", "--seed", "7"}. An address is anyone's to write, so
// only options that change how the game plays are taken; those naming files, folders or services
// (the save, the event log, a script, the world-time service) are refused, but for the score
// server (`scores`, an http or https URL as --scores takes; a page is often served apart from the
// server it reports to): a player's token goes only to the server that issued it. Values are
// percent-decoded. Returns false with `error` set to one line when the query cannot be taken.
bool PageQueryArgs(const std::string& query, std::vector<std::string>& args, std::string& error);
