#include "cli/bus_error_guard.h"

#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>

namespace tavro::cli {
namespace {

// What the signal handler reads: plain atomics, set before the mapping is read.
std::atomic<std::uintptr_t> guarded_begin{0};
std::atomic<std::size_t> guarded_size{0};
std::atomic<bool> guarded_read_beyond{false};
std::atomic<bool> handler_installed{false};
std::uintptr_t page_size = 4096;

void restore_default_and_raise(int signal_number) {
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    ::sigemptyset(&fallback.sa_mask);
    ::sigaction(signal_number, &fallback, nullptr);
    ::raise(signal_number);
}

void on_bus_error(int signal_number, siginfo_t* info, void*) {
    const auto address = reinterpret_cast<std::uintptr_t>(info->si_addr);
    const std::uintptr_t begin = guarded_begin.load();
    const std::uintptr_t end = begin + guarded_size.load();
    if (begin == 0 || address < begin || address >= end) {
        restore_default_and_raise(signal_number);
        return;
    }
    const std::uintptr_t page = address & ~(page_size - 1);
    void* zeros = ::mmap(reinterpret_cast<void*>(page), end - page, PROT_READ,
                         MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0);
    if (zeros == MAP_FAILED) {
        restore_default_and_raise(signal_number);
        return;
    }
    guarded_read_beyond = true;
}

bool install_handler() noexcept {
    if (handler_installed) {
        return true;
    }
    page_size = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    struct sigaction action {};
    action.sa_sigaction = on_bus_error;
    action.sa_flags = SA_SIGINFO;
    ::sigemptyset(&action.sa_mask);
    if (::sigaction(SIGBUS, &action, nullptr) != 0) {
        return false;
    }
    handler_installed = true;
    return true;
}

}  // namespace

bool BusErrorGuard::guard(const void* begin, std::size_t size) noexcept {
    if (guarded_begin.load() != 0 || !install_handler()) {
        return false;
    }
    guarded_read_beyond = false;
    guarded_size = size;
    guarded_begin = reinterpret_cast<std::uintptr_t>(begin);
    return true;
}

bool BusErrorGuard::tripped(const void* begin) noexcept {
    return guarded_begin.load() == reinterpret_cast<std::uintptr_t>(begin) && guarded_read_beyond;
}

void BusErrorGuard::release(const void* begin) noexcept {
    if (guarded_begin.load() == reinterpret_cast<std::uintptr_t>(begin)) {
        guarded_begin = 0;
        guarded_size = 0;
        guarded_read_beyond = false;
    }
}

}  // namespace tavro::cli
