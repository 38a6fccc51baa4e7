/* libjpeg_encode: libjpeg-turbo's encoder timed in process, the counterpart
 * of "imgbench encode": the picture is read once, each run compresses it to
 * memory with cjpeg's settings for "-sample 1x1 -optimize -quality Q", and
 * the medians of wall and CPU time are printed in imgbench's form. The last run's stream is
 * written to OUT.jpg.
 *   libjpeg_encode IN.ppm OUT.jpg QUALITY REPEAT
 * Built by bench/jpeg_vs_cjpeg.sh: cc -O2 libjpeg_encode.c -ljpeg */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include <jpeglib.h>

static double NowMs(clockid_t clock) {
    struct timespec t;
    clock_gettime(clock, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

static int Compare(const void* a, const void* b) {
    const double x = *(const double*)a, y = *(const double*)b;
    return x < y ? -1 : x > y;
}

/* Binary PPM with maxval 255 and no comments. */
static unsigned char* ReadPpm(const char* path, int* w, int* h) {
    FILE* f = fopen(path, "rb");
    int maxval = 0;
    if (!f) return NULL;
    if (fscanf(f, "P6 %d %d %d", w, h, &maxval) != 3 || maxval != 255 || fgetc(f) == EOF) {
        fclose(f);
        return NULL;
    }
    const size_t size = (size_t)*w * *h * 3;
    unsigned char* pixels = malloc(size);
    if (pixels && fread(pixels, 1, size, f) != size) {
        free(pixels);
        pixels = NULL;
    }
    fclose(f);
    return pixels;
}

int main(int argc, char** argv) {
    if (argc != 5) {
        fprintf(stderr, "usage: libjpeg_encode IN.ppm OUT.jpg QUALITY REPEAT\n");
        return 2;
    }
    int w = 0, h = 0;
    unsigned char* pixels = ReadPpm(argv[1], &w, &h);
    if (!pixels) {
        fprintf(stderr, "libjpeg_encode: cannot read %s\n", argv[1]);
        return 1;
    }
    const int quality = atoi(argv[3]);
    int repeat = atoi(argv[4]);
    if (repeat < 1) repeat = 1;
    double* ms = malloc(sizeof(double) * repeat);
    double* cpu = malloc(sizeof(double) * repeat);
    unsigned char* stream = NULL;
    unsigned long streamSize = 0;
    for (int i = 0; i < repeat; ++i) {
        free(stream);
        stream = NULL;
        streamSize = 0;
        const double t0 = NowMs(CLOCK_MONOTONIC), c0 = NowMs(CLOCK_THREAD_CPUTIME_ID);
        struct jpeg_compress_struct c;
        struct jpeg_error_mgr err;
        c.err = jpeg_std_error(&err);
        jpeg_create_compress(&c);
        jpeg_mem_dest(&c, &stream, &streamSize);
        c.image_width = (JDIMENSION)w;
        c.image_height = (JDIMENSION)h;
        c.input_components = 3;
        c.in_color_space = JCS_RGB;
        jpeg_set_defaults(&c);
        jpeg_set_quality(&c, quality, TRUE);
        for (int k = 0; k < 3; ++k) c.comp_info[k].h_samp_factor = c.comp_info[k].v_samp_factor = 1;
        c.optimize_coding = TRUE;
        jpeg_start_compress(&c, TRUE);
        while (c.next_scanline < c.image_height) {
            JSAMPROW row = pixels + (size_t)c.next_scanline * w * 3;
            jpeg_write_scanlines(&c, &row, 1);
        }
        jpeg_finish_compress(&c);
        jpeg_destroy_compress(&c);
        cpu[i] = NowMs(CLOCK_THREAD_CPUTIME_ID) - c0;
        ms[i] = NowMs(CLOCK_MONOTONIC) - t0;
    }
    FILE* out = fopen(argv[2], "wb");
    if (!out || fwrite(stream, 1, streamSize, out) != streamSize) {
        fprintf(stderr, "libjpeg_encode: cannot write %s\n", argv[2]);
        return 1;
    }
    fclose(out);
    qsort(ms, (size_t)repeat, sizeof(double), Compare);
    qsort(cpu, (size_t)repeat, sizeof(double), Compare);
    printf("median %.3f ms over %d runs, cpu %.3f ms, %lu bytes\n", ms[repeat / 2], repeat, cpu[repeat / 2],
           streamSize);
    free(stream);
    free(ms);
    free(cpu);
    free(pixels);
    return 0;
}
