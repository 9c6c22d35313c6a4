#pragma once
// What the libcurl clients share: owners of the easy handle and of header lists, and the
// library's one-time initialisation.
#include <curl/curl.h>

namespace curl_comun {

struct LiberarCurl
{
    void operator()(CURL *c) const { curl_easy_cleanup(c); }
};
struct LiberarLista
{
    void operator()(curl_slist *l) const { curl_slist_free_all(l); }
};

inline void IniciarLibreria()
{
    static const bool iniciada = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)iniciada;
}

} // namespace curl_comun
