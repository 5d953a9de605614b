// One visitor out of several lambdas, for std::visit over a variant:
//   std::visit(Overloaded{[](int i) {...}, [](const std::string& s) {...}}, value);
#pragma once

namespace engine {

template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
// Spelled out for compilers without aggregate deduction (clang before 17, emscripten's).
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

}  // namespace engine
