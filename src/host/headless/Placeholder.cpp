// Keeps the host library non-empty while the headless host is assembled.
namespace kg::host {}
