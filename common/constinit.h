// constinit for the state records that hold a std::string or std::vector:
// checked by GCC, whose library builds them at compile time; left out for
// clang (14, with GCC 12's library, rejects constinit on them), where the
// same records still get constant initialisation wherever their members
// allow it. Used by the platform's state records.
#pragma once

#if defined(__GNUC__) && !defined(__clang__)
#define VERALI_CONSTINIT constinit
#else
#define VERALI_CONSTINIT
#endif
