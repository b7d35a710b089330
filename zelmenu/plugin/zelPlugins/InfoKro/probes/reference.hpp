#pragma once

#include <string>
#include <string_view>

/// The text form of a service reference: ten numbers, then a path or an address, then a name, between colons.
namespace panel {

bool isFileReference(std::string_view reference);
bool isStreamReference(std::string_view reference);
bool isRadioReference(std::string_view reference);

std::string referencedFile(std::string_view reference);
/// The lines "System" and "URL" that describe a stream.
std::string streamLines(std::string_view reference);
/// With the colons of its address restored.
std::string unescaped(std::string_view reference);

/// A service's name without the marks that set off its short form.
std::string plainName(std::string_view name);

}  // namespace panel
