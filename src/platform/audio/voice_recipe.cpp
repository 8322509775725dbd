/*
 * Reads spoken-line recipes and their echo settings from JSON, throwing on values the shaping code
 * cannot work with.
 */
#include "platform/audio/voice_recipe.h"

#include <stdexcept>

#include "platform/base/json_fields.h"

void from_json(const Json& j, EchoSpec& e) {
    ReadOptional(j, "delay", e.delay);
    ReadOptional(j, "feedback", e.feedback);
    ReadOptional(j, "repeats", e.repeats);
    if (e.delay <= 0 || e.repeats < 0 || e.feedback < 0 || e.feedback > 1)
        throw std::invalid_argument("echo needs a positive delay, repeats from 0 and feedback 0..1");
}

void from_json(const Json& j, VoiceRecipe& r) {
    ReadOptional(j, "name", r.name);
    // Throws when the key is missing, so a recipe cannot go without a clip name.
    r.voice = j.at("voice").get<std::string>();
    ReadOptional(j, "pitch", r.pitch);
    ReadOptional(j, "grit", r.grit);
    ReadOptional(j, "echo", r.echo);
    ReadOptional(j, "delay", r.delay);
    ReadOptional(j, "volume", r.volume);
    ReadOptional(j, "layers", r.layers);
    // The pitch divides the clip's length in VoiceLength, so it must stay clear of zero.
    if (r.pitch <= 0.1f || r.pitch > 4) throw std::invalid_argument("pitch must lie in (0.1, 4]");
    if (r.grit < 0 || r.grit > 1) throw std::invalid_argument("grit must lie in 0..1");
    if (r.delay < 0) throw std::invalid_argument("delay must not be negative");
}
