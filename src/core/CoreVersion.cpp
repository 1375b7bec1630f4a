namespace core {
// Keeps the core library non-empty while its services are added one by one.
const char* CoreName() { return "core"; }
}  // namespace core
