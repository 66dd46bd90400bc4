// A loadable library whose one function has the name of no PDF module's entry point.
extern "C" int tesvora_pdf_bytes_v0()
{
    return 0;
}
