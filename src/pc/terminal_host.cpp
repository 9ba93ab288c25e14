// The terminal host is being built; this placeholder keeps the layout whole.
namespace pc {}
