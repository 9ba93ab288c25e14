// The Graf designer comes with its own issue; the library exists so that the layout is complete.
namespace tarn::graf {}
