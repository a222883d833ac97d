#pragma once

#include <string>

namespace kippo::platform {

// A shared library opened at its first use instead of at start-up. SDL's sound, picture and
// font libraries bring dozens of others with them (codecs, a font shaper, GLib); a run that
// never plays a sound, writes a screenshot or draws a word (a headless test, a level check, a
// replay) never loads them. Once open, a library stays open until the game ends: its threads
// (the sound device's) and the objects it handed out may outlive any owner here.
class SharedLibrary {
public:
    explicit SharedLibrary(std::string fileName) : fileName_(std::move(fileName)) {}
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    // Opens the library the first time; later calls give the first answer again. False, with
    // the reason in `error`, when it cannot be opened or lacks a function that Bind asked for.
    bool Open(std::string& error);

    // Points `function` at the library's function called `name`; a missing one makes the
    // library unusable (Open says why), as a library of the wrong version would be.
    template <class F>
    void Bind(F*& function, const char* name) {
        function = reinterpret_cast<F*>(Find(name));
    }

    const std::string& fileName() const { return fileName_; }

    // The table of the library's functions that `bind` fills (with Bind), made at the first
    // call; null, with the reason in `error`, when the library cannot be opened or lacks one.
    template <class Table, class BindAll>
    const Table* Functions(std::string& error, BindAll bind) {
        if (!Open(error)) return nullptr;
        static const Table functions = [&] {
            Table table;
            bind(*this, table);
            return table;
        }();
        return Open(error) ? &functions : nullptr;
    }

private:
    void* Find(const char* name);

    std::string fileName_;
    void* handle_ = nullptr;
    bool tried_ = false;
    std::string failure_;
};

}  // namespace kippo::platform

// Binds the member `name` of `table` to the library's function of the same name.
#define KIPPO_BIND_FUNCTION(library, table, name) (library).Bind((table).name, #name)
