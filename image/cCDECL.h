// cCDECL: calls exported C functions of a library loaded by name at run time.
// The program reaches optional libraries (zlib) this way, so that it starts
// and keeps working without them. Calls go through function pointers of the
// argument count asked for; every argument is a pointer-sized integer, which
// carries addresses on 64-bit systems as well as 32-bit numbers.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "base/DynamicLibrary.h"

// What a failed call reports: the number, the member that raised it
// ("cCallFunc2." and the member's name) and a description.
struct CallError {
    uint32_t number = 0;
    std::string_view source;
    std::string_view description;
};

// The return types a call can be asked for.
enum CallReturnType : int32_t {
    kReturnByte = 0,
    kReturnInt16 = 1,
    kReturnInt32 = 2,
    kReturnInt64 = 3,
    kReturnSingle = 4,
    kReturnDouble = 5,
    kReturnEmpty = 6,
};

struct CallResult {
    std::optional<CallError> error;
    int64_t integer = 0;  // return types 0 to 3, widened
    double real = 0;      // return types 4 and 5
    bool ok() const { return !error.has_value(); }
};

class cCDECL {
public:
    static constexpr size_t kMaxParams = 16;

    cCDECL() = default;
    ~cCDECL();
    cCDECL(const cCDECL&) = delete;
    cCDECL& operator=(const cCDECL&) = delete;

    // Calls `strFunction` of `strDLL`. A library other than the last one
    // (compared without case) is loaded and the previous one unloaded; a
    // function other than the last one (compared with case), or any after a
    // library change, is looked up again. "#N" names the export of ordinal N.
    CallResult CallFunc(std::string_view strDLL, int32_t ReturnType, std::string_view strFunction,
                        std::span<const intptr_t> ParamLongs);
    // The same for a function address; the next CallFunc looks its function
    // up again.
    CallResult CallPointer(int32_t ReturnType, void* fnAddress, std::span<const intptr_t> ParamLongs);

    // Fastcall convention (first two arguments in registers). Only 32-bit x86
    // has a separate convention; elsewhere the flag changes nothing.
    bool FastCall() const { return fastCall_; }
    void SetFastCall(bool fastCall) { fastCall_ = fastCall; }
    // The system's last-error value, cleared before each call, read after it.
    uint32_t LastError() const { return lastError_; }
    // How many times an export was looked up: repeated calls of one function
    // look it up once.
    int32_t ResolveCount() const { return resolveCount_; }

private:
    CallResult CallCommon(int32_t returnType, void* fn, std::span<const intptr_t> args);
    void UnloadLibrary();

    std::string libraryName_;
    void* library_ = nullptr;
    std::string functionName_;
    void* function_ = nullptr;
    bool fastCall_ = false;
    uint32_t lastError_ = 0;
    int32_t resolveCount_ = 0;
};
