// A borrowed callable: a parameter type for callbacks that, unlike std::function, never allocates.
#pragma once

#include <memory>
#include <type_traits>
#include <utility>

namespace zkann {

template <typename Signature>
class FunctionRef;

template <typename Result, typename... Args>
class FunctionRef<Result(Args...)> {
 public:
  template <typename Callable>
  requires std::is_invocable_r_v<Result, const Callable&, Args...> && std::is_object_v<Callable> FunctionRef(
      const Callable& callable)
      : callable_(std::addressof(callable)), call_(&Call<Callable>) {}

  Result operator()(Args... args) const { return call_(callable_, std::forward<Args>(args)...); }

 private:
  template <typename Callable>
  static Result Call(const void* callable, Args... args) {
    return (*static_cast<const Callable*>(callable))(std::forward<Args>(args)...);
  }

  const void* callable_;
  Result (*call_)(const void*, Args...);
};

}  // namespace zkann
