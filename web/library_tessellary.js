// Runtime helpers that SDL 2.26's browser code calls but Emscripten 3.1.6 leaves out unless
// something asks for them: main_web.cpp calls tessellary_runtime_helpers, which pulls them in.
mergeInto(LibraryManager.library, {
  tessellary_runtime_helpers__deps: ['$dynCall'],
  tessellary_runtime_helpers: function() {},
});
