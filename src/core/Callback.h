#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

// Names a listener for the event table: `object` together with `operation` (any number the
// listener picks, e.g. one per event it hears). Two lambdas with equal keys count as the same
// handler, so a listener can leave the table with a fresh lambda carrying the same key.
struct CallbackKey {
    const void* object = nullptr;
    int operation = 0;
    bool operator==(const CallbackKey&) const = default;
};

// A completion action taking Args (none, one or two) and returning nothing, that can tell
// whether another callback is "the same handler": the same operation on the same object.
//
//   Callback<Hole*>(this, &Teleport::OnMoveToHole)   a member function: equal to any callback
//                                                    naming the same member of the same object
//   Callback<>(&OnTapAnywhere)                       a free function: equal by function
//   Callback<>(CallbackKey{this, 1}, [this] {...})   a lambda with an explicit key: equal by key
//   Callback<>([] {...})                             a lambda without key: equal only to itself
//                                                    and its copies (keep it to remove it)
//
// Copies share one immutable target, so copying a callback (the event table snapshots its
// lists) costs a reference count.
template <class... Args>
class Callback {
  public:
    using Function = std::function<void(Args...)>;

    Callback() = default;

    // `object` may be of a class derived from the one declaring `method` (a teleport handing
    // over a member of its base): it is seen as that base, so identity does not depend on it.
    template <class Object, class C>
    requires std::is_base_of_v<C, Object> Callback(Object* object, void (C::*method)(Args...))
        : target_(object ? std::make_shared<Member<C, void (C::*)(Args...)>>(
                               static_cast<C*>(object), method)
                         : nullptr) {}
    template <class Object, class C>
    requires std::is_base_of_v<C, Object> Callback(const Object* object,
                                                   void (C::*method)(Args...) const)
        : target_(object ? std::make_shared<Member<const C, void (C::*)(Args...) const>>(
                               static_cast<const C*>(object), method)
                         : nullptr) {}
    explicit Callback(void (*function)(Args...))
        : target_(function ? std::make_shared<Free>(function) : nullptr) {}
    Callback(CallbackKey key, Function function)
        : target_(function ? std::make_shared<Keyed>(key, std::move(function)) : nullptr) {}
    template <class F>
    requires(std::is_invocable_r_v<void, F&, Args...> &&
             !std::is_same_v<std::remove_cvref_t<F>, Callback>) explicit Callback(F&& function)
        : target_(MakeAnonymous(Function(std::forward<F>(function)))) {}

    // Calls the handler; an empty callback does nothing.
    void operator()(Args... args) const {
        if (target_) target_->Invoke(args...);
    }
    explicit operator bool() const { return static_cast<bool>(target_); }

    bool operator==(const Callback& other) const {
        if (target_ == other.target_) return true;
        return target_ && other.target_ && target_->SameAs(*other.target_);
    }

  private:
    struct Target {
        virtual ~Target() = default;
        virtual void Invoke(Args... args) const = 0;
        virtual bool SameAs(const Target& other) const = 0;
    };

    template <class C, class Method>
    struct Member final : Target {
        Member(C* o, Method m) : object(o), method(m) {}
        void Invoke(Args... args) const override { (object->*method)(args...); }
        bool SameAs(const Target& other) const override {
            auto* o = dynamic_cast<const Member*>(&other);
            return o && o->object == object && o->method == method;
        }
        C* object;
        Method method;
    };

    struct Free final : Target {
        explicit Free(void (*f)(Args...)) : function(f) {}
        void Invoke(Args... args) const override { function(args...); }
        bool SameAs(const Target& other) const override {
            auto* o = dynamic_cast<const Free*>(&other);
            return o && o->function == function;
        }
        void (*function)(Args...);
    };

    struct Keyed final : Target {
        Keyed(CallbackKey k, Function f) : key(k), function(std::move(f)) {}
        void Invoke(Args... args) const override { function(args...); }
        bool SameAs(const Target& other) const override {
            auto* o = dynamic_cast<const Keyed*>(&other);
            return o && o->key == key;
        }
        CallbackKey key;
        Function function;
    };

    // Identity is the target itself, which only copies of this callback share.
    struct Anonymous final : Target {
        explicit Anonymous(Function f) : function(std::move(f)) {}
        void Invoke(Args... args) const override { function(args...); }
        bool SameAs(const Target&) const override { return false; }
        Function function;
    };

    static std::shared_ptr<const Target> MakeAnonymous(Function function) {
        if (!function) return nullptr;
        return std::make_shared<Anonymous>(std::move(function));
    }

    std::shared_ptr<const Target> target_;
};

template <class Object, class C, class... Args>
Callback(Object*, void (C::*)(Args...)) -> Callback<Args...>;
template <class Object, class C, class... Args>
Callback(const Object*, void (C::*)(Args...) const) -> Callback<Args...>;
template <class... Args>
Callback(void (*)(Args...)) -> Callback<Args...>;
