/*
 * Lets a read of a mapped file outlive the file being cut short beneath it. Plain atomics that
 * guard, tripped and release share with a SIGBUS handler hold the guarded range and a flag. The
 * handler is installed once. Inside the range, it lays anonymous zero pages over the fault and the
 * rest of the mapping. Outside it, it restores the default action and raises the signal again. A
 * caller guards before reading, asks tripped afterwards and then releases.
 */
#include "cli/bus_error_guard.h"

#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>

namespace tavro::cli {
namespace {

// What the signal handler reads: plain atomics, set before the mapping is read.
std::atomic<std::uintptr_t> guardedBegin{0};
std::atomic<std::size_t> guardedSize{0};
std::atomic<bool> guardedReadBeyond{false};
std::atomic<bool> handlerInstalled{false};
// The page size stays 4096 until installHandler reads the real one.
std::uintptr_t pageSize = 4096;

// Restoring the default action and raising again ends the process as if no handler had been set.
void restoreDefaultAndRaise(int signalNumber) {
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    ::sigemptyset(&fallback.sa_mask);
    ::sigaction(signalNumber, &fallback, nullptr);
    ::raise(signalNumber);
}

void onBusError(int signalNumber, siginfo_t* info, void*) {
    const auto address = reinterpret_cast<std::uintptr_t>(info->si_addr);
    const std::uintptr_t begin = guardedBegin.load();
    const std::uintptr_t end = begin + guardedSize.load();
    if (begin == 0 || address < begin || address >= end) {
        restoreDefaultAndRaise(signalNumber);
        return;
    }
    // The page size is a power of two: 0x1234 on 4096-byte pages gives 0x1000.
    const std::uintptr_t page = address & ~(pageSize - 1);
    // The zeros go exactly where the vanished pages were: the address is the point.
    // NOLINTNEXTLINE(performance-no-int-to-ptr)
    void* zeros = ::mmap(reinterpret_cast<void*>(page), end - page, PROT_READ,
                         MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0);
    if (zeros == MAP_FAILED) {
        restoreDefaultAndRaise(signalNumber);
        return;
    }
    guardedReadBeyond = true;
}

bool installHandler() noexcept {
    if (handlerInstalled) {
        return true;
    }
    pageSize = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    struct sigaction action {};
    action.sa_sigaction = onBusError;
    action.sa_flags = SA_SIGINFO;
    ::sigemptyset(&action.sa_mask);
    if (::sigaction(SIGBUS, &action, nullptr) != 0) {
        return false;
    }
    handlerInstalled = true;
    return true;
}

}  // namespace

bool BusErrorGuard::guard(const void* begin, std::size_t size) noexcept {
    if (guardedBegin.load() != 0 || !installHandler()) {
        return false;
    }
    guardedReadBeyond = false;
    guardedSize = size;
    // The begin address is stored last because a nonzero begin is what tells the handler that the
    // range and flag are ready.
    guardedBegin = reinterpret_cast<std::uintptr_t>(begin);
    return true;
}

bool BusErrorGuard::tripped(const void* begin) noexcept {
    return guardedBegin.load() == reinterpret_cast<std::uintptr_t>(begin) && guardedReadBeyond;
}

void BusErrorGuard::release(const void* begin) noexcept {
    if (guardedBegin.load() == reinterpret_cast<std::uintptr_t>(begin)) {
        guardedBegin = 0;
        guardedSize = 0;
        guardedReadBeyond = false;
    }
}

}  // namespace tavro::cli
