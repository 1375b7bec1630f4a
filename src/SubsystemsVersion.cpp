namespace subsystems {
// Keeps the subsystems library non-empty while the subsystems are added one by one.
const char* SubsystemsName() { return "subsystems"; }
}  // namespace subsystems
