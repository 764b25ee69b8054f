#pragma once
// What kind of network address a text is: a numeric IPv4 address
// ("10.0.0.5"), a numeric IPv6 address ("2001:db8::5", "fe80::1%eth0" with
// its interface), or neither (a host name, or text that is no address).
#include <optional>
#include <string>

namespace platform {

enum class AddressFamily { IPv4, IPv6 };

// The family of a numeric address; nothing for a name or malformed text.
// Never asks a resolver.
std::optional<AddressFamily> NumericAddressFamily(const std::string& text);

}  // namespace platform
