// Liveness tokens: a borrowed reference keeps a LifeWatch beside its pointer and checks it before use.
#pragma once

#include <memory>

namespace platform {

struct LifeToken {};
using LifeWatch = std::weak_ptr<const LifeToken>;

// Owned by an object whose death others must be able to see. End() (or destruction) expires every watch.
class Lifetime {
public:
    Lifetime() : m_token(std::make_shared<const LifeToken>()) {}
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;

    [[nodiscard]] LifeWatch Watch() const { return m_token; }
    [[nodiscard]] bool Ended() const { return m_token == nullptr; }
    void End() { m_token.reset(); }

private:
    std::shared_ptr<const LifeToken> m_token;
};

}  // namespace platform
