// Functions of a shared library opened with dlopen on first use instead of being linked, so that
// a program that never uses the library does not load it (and the libraries it needs) at
// start-up. Internal to the platform layer.
#ifndef VELARIM_PLATFORM_SHARED_LIBRARY_H_
#define VELARIM_PLATFORM_SHARED_LIBRARY_H_

#include <dlfcn.h>

namespace velarim {

// Finds functions by name in one opened library; complete() tells whether every one was found.
class SharedLibraryFunctions {
 public:
  // Opens `soname` for good (it stays loaded until the end); opened() is false when it cannot.
  explicit SharedLibraryFunctions(const char* soname)
      : library_(::dlopen(soname, RTLD_NOW | RTLD_LOCAL)) {}

  bool opened() const { return library_ != nullptr; }
  bool complete() const { return opened() && complete_; }

  // Sets `function` to the library's `name` (null when it is missing).
  template <typename F>
  void find(F*& function, const char* name) {
    function = library_ ? reinterpret_cast<F*>(::dlsym(library_, name)) : nullptr;
    complete_ = complete_ && function != nullptr;
  }

 private:
  void* library_;
  bool complete_ = true;
};

}  // namespace velarim

#endif  // VELARIM_PLATFORM_SHARED_LIBRARY_H_
