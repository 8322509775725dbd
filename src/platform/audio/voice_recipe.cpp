/*
 * Turns the JSON of a spoken line into a VoiceRecipe, and an echo's JSON into an EchoSpec, through
 * tables that pair each key with a member and, for numbers, the range it may take.
 */
#include "platform/audio/voice_recipe.h"

#include "platform/base/record_fields.h"

void from_json(const Json& j, EchoSpec& e) {
    static const RecordFields<EchoSpec> fields = {
        Field::Number("delay", &EchoSpec::delay, 0.001, 10),
        Field::Number("feedback", &EchoSpec::feedback, 0, 1),
        Field::Whole("repeats", &EchoSpec::repeats, 0, 100),
    };
    fields.Read(j, e);
}

void from_json(const Json& j, VoiceRecipe& r) {
    using V = VoiceRecipe;
    // Built on the first call and shared by later ones. Of these fields the clip's path alone is
    // marked required: without a recording there is nothing to shape.
    static const RecordFields<V> fields = {
        Field::Text("name", &V::name),
        Field::Text("voice", &V::voice, true).Required(),
        // Slower than a tenth of the recording drags one word over a minute.
        Field::Number("pitch", &V::pitch, 0.11, 4),
        Field::Number("grit", &V::grit, 0, 1),
        Field::Record("echo", &V::echo),
        Field::Number("delay", &V::delay, 0, MostLayerSeconds),
        Field::Number("volume", &V::volume, 0, 10),
        Field::Records("layers", &V::layers, 64),
    };
    fields.Read(j, r);
}
