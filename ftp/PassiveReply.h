#pragma once
// Where a passive-mode data connection goes: the port of an EPSV reply, the
// address and port of a PASV reply, and the address actually used for it.
#include <optional>
#include <string>

namespace tallow {

struct PassiveTarget {
  // Numeric: the dotted IPv4 address of PASV, or for EPSV the control
  // connection's peer (IPv4 or IPv6).
  std::string address;
  int port = 0;
};

// The port of "229 Entering Extended Passive Mode (|||6446|)": the number
// between the last two of the four equal delimiters inside the parentheses.
std::optional<int> EpsvPort(const std::string& reply);

// The address and port of "227 Entering Passive Mode (h1,h2,h3,h4,p1,p2)":
// the first six comma-separated numbers after the code, each 0 to 255.
std::optional<PassiveTarget> PasvTarget(const std::string& reply);

// True for addresses that cannot be reached across the Internet: "this
// network", private, shared (carrier NAT), loopback, link-local, multicast
// and reserved ones.
bool IsUnroutableAddress(const std::string& dotted);

// A server behind NAT often names its own private address in PASV; the
// control connection's peer is the address that reaches it.
std::string PassiveConnectAddress(const std::string& reported, const std::string& controlPeer);

}  // namespace tallow
