/*
 * Stops the reading of a file object whose "format" is absent, not a 32-bit whole number, or other
 * than DataFormatVersion.
 */
#include "engine/assets/DataFormat.hpp"

#include <string>

#include "engine/assets/FieldCodec.hpp"

namespace engine::assets {

void CheckFormat(const nlohmann::json& root, ReadContext& context) {
    const std::string supported = "this engine reads format " + std::to_string(DataFormatVersion);
    if (!root.contains("format")) context.Fail("the field 'format' is missing (" + supported + ")");
    int format = 0;
    ReadMember(root, "format", format, context);
    if (format != DataFormatVersion) {
        // The path is extended so that the refusal points at the "format" value itself.
        auto at = context.Enter("format");
        context.Fail("format " + std::to_string(format) + " is not supported (" + supported + ")");
    }
}

}  // namespace engine::assets
