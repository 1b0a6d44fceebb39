/*
 * Hands out owned objects one borrower at a time: toma blocks until one is free, and the returned
 * loan puts it back when it goes out of scope.
 */
#pragma once
// A fixed set of connections lent to one thread at a time (a connection is not to be shared).
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

namespace bolimo::scores {

template <class C> class Pool {
  public:
    void pon(std::unique_ptr<C> c) {
        std::lock_guard l(m_);
        libres_.push_back(std::move(c));
        cv_.notify_one();
    }
    class Prestamo {
      public:
        Prestamo(Pool& p, std::unique_ptr<C> c) : p_(p), c_(std::move(c)) {}
        // Runs during exceptions too, so a failed call still returns its connection. The pool must
        // outlive its loans.
        ~Prestamo() {
            if (c_) p_.pon(std::move(c_));
        }
        Prestamo(const Prestamo&) = delete;
        Prestamo& operator=(const Prestamo&) = delete;
        C* operator->() { return c_.get(); }
        C& operator*() { return *c_; }

      private:
        Pool& p_;
        std::unique_ptr<C> c_;
    };
    Prestamo toma() {
        std::unique_lock l(m_);
        // The predicate is checked under the lock, so spurious wakeups are harmless.
        cv_.wait(l, [&] { return !libres_.empty(); });
        auto c = std::move(libres_.back());
        libres_.pop_back();
        return Prestamo(*this, std::move(c));
    }

  private:
    std::mutex m_;
    std::condition_variable cv_;
    std::vector<std::unique_ptr<C>> libres_;
};

} // namespace bolimo::scores
