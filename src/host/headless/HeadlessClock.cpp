// Placeholder translation unit until the headless host lands in this folder.
namespace kg::headless {}
