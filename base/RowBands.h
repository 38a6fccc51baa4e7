// Rows of a picture shared out in bands over a few threads for one call.
// Only for work whose rows are independent and whose result cannot depend
// on the order (no random source, no error carried from row to row): the
// bytes are those of one thread. The threads start and end inside the call;
// the calling thread takes the first band and is the only one to report.
#pragma once
#include <cstdint>
#include <functional>

// Calls row(y, band) once for every y in [0, rows), on up to `threads`
// threads (1 or less: all on the calling thread, in order); band i holds the
// rows [RowBandFirst(rows, n, i), RowBandFirst(rows, n, i + 1)) with
// n = RowBandCount(rows, threads), each on one thread in order. finished(k)
// is called on the calling thread for k = 0, 1, ..., rows - 1 in that order,
// each once row k + 1 rows are done, whichever they are; the last ones may
// come after the calling thread's own band while it waits for the others.
// row must touch nothing but its own row's memory.
void RunRowBands(int32_t rows, int32_t threads, const std::function<void(int32_t y, int32_t band)>& row,
                 const std::function<void(int32_t k)>& finished);
void RunRowBands(int32_t rows, int32_t threads, const std::function<void(int32_t y)>& row,
                 const std::function<void(int32_t k)>& finished);

// The bands RunRowBands makes of `rows` rows for `threads` threads, and the
// first row of band i (i = count gives rows).
int32_t RowBandCount(int32_t rows, int32_t threads);
int32_t RowBandFirst(int32_t rows, int32_t count, int32_t band);

// The threads worth using on this machine (1 when it cannot tell).
int32_t AvailableCores();

// What starting and ending one thread costs here, in nanoseconds: measured
// once per process (the least of three tries) at the first call. Natively
// tens of microseconds; under Wine a few milliseconds, which a band must
// outweigh to pay.
int64_t ThreadStartCostNs();
