#pragma once

#include <memory>
#include <type_traits>
#include <typeindex>
#include <unordered_map>

namespace vt {

// The one owner of the values the program keeps for as long as it runs and that
// no widget may hold: a window's values that survive its unload, the tables read
// from the data folder, the working values of the list reader and the command line.
// Each is made fresh on first use. resetAll() puts every one back to a fresh value
// at once (the start of a test); references to them stay valid across it. The
// seams that tests replace (the services, the drives, the media, the form registry,
// the list model) are not kept here: they are installed and reset on their own.
//
// A value is found by its key type, which is the value's own type unless a second
// one is given: values of a plain type (a text, an array alias) name a key of
// their own, so that two of them never meet.
class ProgramStates {
public:
    template <typename Key, typename Value = Key>
    Value& get()
    {
        const std::type_index key(typeid(Key));
        auto it = states_.find(key);
        if (it == states_.end())
            it = states_.emplace(key, std::make_unique<Held<Value>>()).first;
        return static_cast<Held<Value>&>(*it->second).value;
    }

    void resetAll()
    {
        for (auto& entry : states_)
            entry.second->reset();
    }

private:
    struct Base {
        virtual ~Base() = default;
        virtual void reset() = 0;
    };
    template <typename Value>
    struct Held final : Base {
        Value value{};
        void reset() override
        {
            // A value that cannot be replaced (one that owns a thread) empties itself.
            if constexpr (std::is_move_assignable_v<Value>)
                value = Value{};
            else
                value.clear();
        }
    };

    std::unordered_map<std::type_index, std::unique_ptr<Base>> states_;
};

ProgramStates& programStates();

} // namespace vt
