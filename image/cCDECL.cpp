/*
 * Turns a run-time list of pointer-sized integers into a real C call. CallFunc keeps one library
 * and one function between calls, renews whichever changed and passes the address to CallCommon;
 * CallPointer forgets the kept function and goes there directly. CallCommon selects the C++ return
 * type, and Dispatch takes the caller built for that argument count from a table. Both entry
 * points check the count first, because Dispatch indexes its table unchecked.
 */
#include "image/cCDECL.h"

#include <array>
#include <cctype>
#include <utility>

namespace {
constexpr CallError kDllFailedLoad{0x80040000u, "cCallFunc2.CallFunc", "DLL failed load"};
constexpr CallError kFunctionNotFound{0x80040001u, "cCallFunc2.CallFunc", "Function not found"};
constexpr CallError kFuncTooManyParams{0x80040002u, "cCallFunc2.CallFunc", "Too many parameters"};
constexpr CallError kPointerTooManyParams{0x80040003u, "cCallFunc2.CallPointer", "Too many parameters"};
constexpr CallError kUnknownReturnType{0x80040004u, "cCallFunc2.CallCommon", "Unknown return type"};

#if defined(__i386__)
#define QM_FASTCALL __attribute__((fastcall))
#else
#define QM_FASTCALL
#endif

// The index is ignored: expanding Arg<I>... over 0, 1, 2 just repeats intptr_t three times and so
// spells a three-argument function type.
template <size_t>
using Arg = intptr_t;

// One caller per return type, argument count and convention.
template <typename R, bool Fast, size_t... I>
R InvokeWith(void* fn, const intptr_t* a, std::index_sequence<I...>) {
    if constexpr (Fast) {
        using F = R(QM_FASTCALL*)(Arg<I>...);
        return reinterpret_cast<F>(fn)(a[I]...);
    } else {
        using F = R (*)(Arg<I>...);
        return reinterpret_cast<F>(fn)(a[I]...);
    }
}

template <typename R, bool Fast, size_t N>
R Invoke(void* fn, const intptr_t* a) {
    return InvokeWith<R, Fast>(fn, a, std::make_index_sequence<N>{});
}

template <typename R, bool Fast, size_t... N>
constexpr auto MakeCallers(std::index_sequence<N...>) {
    return std::array<R (*)(void*, const intptr_t*), sizeof...(N)>{&Invoke<R, Fast, N>...};
}

template <typename R>
R Dispatch(bool fast, void* fn, std::span<const intptr_t> args) {
    // Entry N calls with N arguments. The tables hold kMaxParams + 1 = 17 entries because a call
    // without arguments uses entry 0.
    static constexpr auto plain = MakeCallers<R, false>(std::make_index_sequence<cCDECL::kMaxParams + 1>{});
    static constexpr auto fastcall = MakeCallers<R, true>(std::make_index_sequence<cCDECL::kMaxParams + 1>{});
    return (fast ? fastcall : plain)[args.size()](fn, args.data());
}

bool SameTextIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

CallResult Failed(const CallError& e) {
    CallResult r;
    r.error = e;
    return r;
}
}  // namespace

cCDECL::~cCDECL() { UnloadLibrary(); }

// The kept function address points into the library, so both are forgotten together.
void cCDECL::UnloadLibrary() {
    if (library_) UnloadCallLibrary(library_);
    library_ = nullptr;
    libraryName_.clear();
    functionName_.clear();
    function_ = nullptr;
}

CallResult cCDECL::CallFunc(std::string_view strDLL, int32_t ReturnType, std::string_view strFunction,
                            std::span<const intptr_t> ParamLongs) {
    if (ParamLongs.size() > kMaxParams) return Failed(kFuncTooManyParams);
    bool libraryChanged = false;
    if (!library_ || !SameTextIgnoringCase(strDLL, libraryName_)) {
        UnloadLibrary();
        library_ = LoadCallLibrary(strDLL);
        // The previous library is already gone here and the names are empty, so the next CallFunc
        // tries to load again.
        if (!library_) return Failed(kDllFailedLoad);
        libraryName_ = std::string(strDLL);
        libraryChanged = true;
    }
    // After a library change even an unchanged function name must be looked up, since the old
    // address belonged to the unloaded library.
    if (libraryChanged || !function_ || strFunction != functionName_) {
        ++resolveCount_;
        function_ = FindCallExport(library_, strFunction);
        if (!function_) {
            functionName_.clear();
            return Failed(kFunctionNotFound);
        }
        functionName_ = std::string(strFunction);
    }
    return CallCommon(ReturnType, function_, ParamLongs);
}

CallResult cCDECL::CallPointer(int32_t ReturnType, void* fnAddress, std::span<const intptr_t> ParamLongs) {
    if (ParamLongs.size() > kMaxParams) return Failed(kPointerTooManyParams);
    // The library stays loaded; only the function is forgotten.
    functionName_.clear();
    function_ = nullptr;
    return CallCommon(ReturnType, fnAddress, ParamLongs);
}

CallResult cCDECL::CallCommon(int32_t returnType, void* fn, std::span<const intptr_t> args) {
    if (returnType < kReturnByte || returnType > kReturnEmpty) return Failed(kUnknownReturnType);
    CallResult r;
    // Cleared right before the call and read right after it, so that other system calls do not
    // disturb the value.
    ClearSystemLastError();
    switch (returnType) {
        // Narrowing drops upper register bits that a callee returning a small type may leave
        // undefined: 0x1FF becomes 255 here, and 0xFFFF becomes -1 as a 16-bit value.
        case kReturnByte: r.integer = static_cast<uint8_t>(Dispatch<intptr_t>(fastCall_, fn, args)); break;
        case kReturnInt16: r.integer = static_cast<int16_t>(Dispatch<intptr_t>(fastCall_, fn, args)); break;
        case kReturnInt32: r.integer = static_cast<int32_t>(Dispatch<intptr_t>(fastCall_, fn, args)); break;
        case kReturnInt64: r.integer = Dispatch<int64_t>(fastCall_, fn, args); break;
        case kReturnSingle: r.real = Dispatch<float>(fastCall_, fn, args); break;
        case kReturnDouble: r.real = Dispatch<double>(fastCall_, fn, args); break;
        // Only kReturnEmpty gets here, thanks to the range check above; both result fields stay 0.
        default: Dispatch<intptr_t>(fastCall_, fn, args); break;
    }
    lastError_ = SystemLastError();
    return r;
}
