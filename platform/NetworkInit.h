#pragma once
// Process-wide preparation for network use, done once at start-up.

namespace platform {

// Makes a peer that closes a connection an error result instead of a signal
// that ends the program. Returns false when that cannot be arranged.
bool InitializeNetwork();

}  // namespace platform
