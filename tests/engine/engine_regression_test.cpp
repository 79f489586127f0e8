// Regression test of whole recalculations: every case of engine_regression_cases.h run as a
// preparation pass and a full pass, its ResultVector, ConstantsBlock, blend carbonate state and
// side values compared bit for bit, and a digest of every other record the passes leave.
#include "engine_regression_cases.h"

#include "engine/alkalinity_balance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace {

struct Recorded {
    std::uint64_t digest;
    float values[regression::FloatCount];
};

[[maybe_unused]] constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
[[maybe_unused]] constexpr float kInf = std::numeric_limits<float>::infinity();

// Recorded from the engine before its speed work (one run of each case, identical in the Debug
// sanitizer build and the Release build), so that refactors keep every result identical. The
// C.C.P.P. (ResultVector 47) was recorded again each time its search's inputs changed.
// clang-format off
const Recorded kRecorded[] = {
    {0xc97516c959d22f7dull,
     {0x1.583586p+2f, 0x1.280a72p+2f, 0.0f, 0.0f, 0x1.34f7b4p-6f, 0x1.ca7c1p-6f,
      0x1.9p+6f, 0x1.60a3ccp+6f, 0x1.3d795p+2f, 0x1.44e7bep+0f, 0x1.a8cc88p-1f, 0x1.95ccdep+2f,
      0x1.e6ec18p-12f, 0x1.1b3f68p+7f, 0x1.08c1b2p+3f, 0x1.de572ap-4f, 0.0f, 0.0f,
      0x1.a304b8p+0f, -0x1.2a85dcp+7f, 0.0f, 0x1.b85ad2p+0f, 0x1.a7ddcp+0f, -0x1.15e88ap+10f,
      -0x1.f0c578p+9f, -0x1.b75384p-16f, -0x1.09d4a4p+5f, 0x1.5959f6p+7f, 0x1.2c0706p+7f, 0x1.3d795p+2f,
      0x1.103202p+2f, 0x1.a734ccp+2f, 0x1.9463bep+9f, 0x1.3de0eep+0f, 0x1.87bdbap-13f, 0x1.189f96p+9f,
      0.0f, 0.0f, 0.0f, 0.0f, 0.0f, -0x1.917428p-36f,
      -0x1.21e2cep-6f, -0x1.8f7158p-26f, -0x1.427108p-2f, -0x1.2990b4p+1f, -0x1.8253aep+1f, 0x1.63ea18p+4f,
      0x1.1d0dd8p+5f, 0x1.2a5578p-11f, 0x1.8d32cp-5f, 0x1.3eddd6p+1f, 0x1.ca283p+1f, 0x1.decf8ep+0f,
      0.0f, -0x1.601b12p-5f, 0.0f, -0x1.b1b3d4p-1f, 0.0f, -0x1.11c8f2p-9f,
      0.0f, -0x1.c0e9fcp-4f, 0.0f, -0x1.e9327ap-3f, 0.0f, -0x1.33cdd6p+1f,
      0.0f, 0.0f, 0.0f, 0x1.265d6ep+7f, 0x1.c22f94p+1f, 0.0f,
      0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
      0.0f, 0.0f, 0x1.763fe4p-46f, 0x1.ffe492p-1f, 0.0f, 0.0f,
      0x1.14481ep-21f, 0x1.3d0f6p-34f, 0x1.6849b8p-47f, 0x1.d00a52p-1f, 0x1.c7fc2p-1f, 0x1.ffe45ep-1f,
      0x1.8eadb8p-9f, 0x1.8917eap-9f, 0x1.88540ap-9f, -0x1.983b92p+2f, -0x1.4a7724p+3f, 0x1.2c0122p+7f,
      0x1.2ad626p+7f, 0x1.7b1be6p-27f, 0x1.2d5902p-20f, 0x1.012e28p+2f, 0x1.5d4deap+7f, 0x1.ee237cp+1f,
      0x1.c22f94p+1f, 0x1.265d6ep+7f, 0x1.74f9b2p-17f, 0x1.38a33ep-6f, 0x1.8917eap-9f, 0x1.879028p-9f,
      0x1.1e62dep-51f, 0x1.c3bc2cp-15f}}, // cooling water 35 C
    {0x5a629a8ee6fbd8f1ull,
     {0x1.c2d852p+0f, 0x1.93c8a4p+0f, 0.0f, 0.0f, 0x1.2fea5ap-6f, 0x1.121018p-5f,
      0x1.9p+6f, 0x1.71d3fep+6f, 0x1.202d64p+1f, 0x1.5af62ep-1f, 0x1.2e8282p-2f, 0x1.da2fbp+2f,
      0x1.6395cp-18f, 0x1.2472f8p+7f, 0x1.e0a64cp+1f, 0x1.6b50ecp-7f, 0.0f, 0.0f,
      0x1.a2c9f8p+0f, -0x1.11258p+6f, 0.0f, 0x1.f2ced4p-2f, 0x1.a649cap-2f, -0x1.2ae302p+10f,
      -0x1.da0946p+9f, -0x1.03e3p-14f, -0x1.c82112p+4f, 0x1.6492p+7f, 0x1.2bfaf6p+7f, 0x1.202d64p+1f,
      0x1.e358d4p+0f, 0x1.eb994p+2f, 0x1.a59e24p+9f, 0x1.3b95d8p+0f, 0x1.d225d6p-13f, 0x1.1aed7ep+9f,
      0.0f, 0.0f, 0.0f, 0.0f, 0.0f, -0x1.1226d4p-38f,
      -0x1.41aa02p-4f, -0x1.d0df8p-26f, -0x1.efa136p-3f, -0x1.92db2ep+0f, -0x1.5f794ap+1f, 0x1.0beb44p+3f,
      0x1.2440f2p+5f, 0x1.2f184ap-10f, 0x1.1da3b8p-5f, 0x1.00a948p+3f, 0x1.440e4ap+1f, 0x1.73cab8p+1f,
      0.0f, -0x1.599368p-5f, 0.0f, -0x1.e30126p+0f, 0.0f, -0x1.ca3588p-10f,
      0.0f, -0x1.01e68ap-3f, 0.0f, -0x1.c6dc22p-3f, 0.0f, -0x1.293fdap+1f,
      0.0f, 0.0f, 0.0f, 0x1.356cb2p+7f, 0x1.5112b2p+2f, 0.0f,
      0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
      0.0f, 0.0f, 0x1.1d304p-49f, 0x1.ffe4p-1f, 0.0f, 0.0f,
      0x1.14481ep-21f, 0x1.3d0f6p-34f, 0x1.6849b8p-47f, 0x1.d00a52p-1f, 0x1.c7fc2p-1f, 0x1.ffe45ep-1f,
      0x1.8eadb8p-9f, 0x1.8917eap-9f, 0x1.88540ap-9f, -0x1.983b92p+2f, -0x1.4a7724p+3f, 0x1.2c0122p+7f,
      0x1.2ad626p+7f, 0x1.7b1be6p-27f, 0x1.2d5902p-20f, 0x1.012e28p+2f, 0x1.5d4deap+7f, 0x1.ee237cp+1f,
      0x1.5112b2p+2f, 0x1.356cb2p+7f, 0x1.74f9b2p-17f, 0x1.38a33ep-6f, 0x1.8917eap-9f, 0x1.879028p-9f,
      0x1.1e62dep-51f, 0x1.c3bc2cp-15f}}, // cooling water 5 C
    {0xcda488cbf09b233cull,
     {0x1.2db6fep+3f, 0x1.f8904p+2f, 0.0f, 0.0f, 0x1.df758p-6f, 0x1.2a5abep-5f,
      0x1.9p+6f, 0x1.4d4c32p+6f, 0x1.d27a4ap+2f, 0x1.a130dep+0f, 0x1.2344a2p+0f, 0x1.6e5dbp+2f,
      0x1.432a92p-7f, 0x1.1287eep+7f, 0x1.85049cp+3f, 0x1.33e258p-1f, 0.0f, 0.0f,
      0x1.a459d6p+0f, -0x1.012e36p+8f, 0.0f, 0x1.36945p+1f, 0x1.2f46aep+1f, -0x1.91095ep+9f,
      -0x1.8c4e72p+9f, -0x1.f8f702p-17f, -0x1.2a77ap+5f, 0x1.4eb93ap+7f, 0x1.2c0bd2p+7f, 0x1.d27a4ap+2f,
      0x1.ab77d4p+2f, 0x1.7fc4f6p+2f, 0x1.820c0ap+9f, 0x1.407bb8p+0f, 0x1.b8c95ep-13f, 0x1.17026cp+9f,
      0.0f, 0.0f, 0.0f, 0.0f, 0.0f, -0x1.57ae5ep-34f,
      -0x1.e314c4p-8f, -0x1.69a26cp-26f, -0x1.dba9c2p-3f, -0x1.7141fp+1f, -0x1.8b2f64p+1f, 0x1.0799e4p+5f,
      0x1.17b1dcp+5f, 0x1.5602fcp-13f, 0x1.cadc12p-5f, 0x1.0052b8p-2f, 0x1.30f27p+2f, 0x1.8e4246p+0f,
      0.0f, -0x1.662e3cp-5f, 0.0f, -0x1.d6d074p-2f, 0.0f, -0x1.49dedep-9f,
      0.0f, -0x1.ac28b2p-6f, 0.0f, -0x1.08d002p-2f, 0.0f, -0x1.3d6f8ep+1f,
      0.0f, 0.0f, 0.0f, 0x1.1b2bcap+7f, 0x1.865ef8p+1f, 0.0f,
      0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
      0.0f, 0.0f, 0x1.e0596ap-44f, 0x1.ffe52cp-1f, 0.0f, 0.0f,
      0x1.14481ep-21f, 0x1.3d0f6p-34f, 0x1.6849b8p-47f, 0x1.d00a52p-1f, 0x1.c7fc2p-1f, 0x1.ffe45ep-1f,
      0x1.8eadb8p-9f, 0x1.8917eap-9f, 0x1.88540ap-9f, -0x1.983b92p+2f, -0x1.4a7724p+3f, 0x1.2c0122p+7f,
      0x1.2ad626p+7f, 0x1.7b1be6p-27f, 0x1.2d5902p-20f, 0x1.012e28p+2f, 0x1.5d4deap+7f, 0x1.ee237cp+1f,
      0x1.865ef8p+1f, 0x1.1b2bcap+7f, 0x1.74f9b2p-17f, 0x1.38a33ep-6f, 0x1.8917eap-9f, 0x1.879028p-9f,
      0x1.1e62dep-51f, 0x1.c3bc2cp-15f}}, // cooling water 60 C
    {0x422de29e9f057f62ull,
     {0x1.db707p+3f, 0x1.824bdcp+3f, 0.0f, 0.0f, 0x1.23a66ap-4f, 0x1.99a326p-5f,
      0x1.9p+6f, 0x1.32b5f2p+6f, 0x1.447b42p+3f, 0x1.ee8daap+0f, 0x1.7435acp+0f, 0x1.45e52ap+2f,
      0x1.96d8a4p-3f, 0x1.03e16p+7f, 0x1.0e99cp+4f, 0x1.98b77ep+1f, 0.0f, 0.0f,
      0x1.abb4c4p+0f, -0x1.bf8dccp+8f, 0.0f, 0x1.803ac4p+1f, 0x1.79bb2ap+1f, -0x1.a09b68p+8f,
      -0x1.2bbad4p+9f, -0x1.2e5b72p-17f, -0x1.52e2aep+5f, 0x1.3cdc58p+7f, 0x1.2c172ep+7f, 0x1.447b42p+3f,
      0x1.74c312p+3f, 0x1.574ae6p+2f, 0x1.6a9e6cp+9f, 0x1.43cb5ep+0f, 0x1.616e82p-12f, 0x1.146462p+9f,
      0.0f, 0.0f, 0.0f, 0.0f, 0.0f, -0x1.2d4928p-32f,
      -0x1.b067b4p-9f, -0x1.494224p-26f, -0x1.4d6e2cp-4f, -0x1.66c95p+1f, -0x1.1bff1ap+1f, 0x1.70b168p+5f,
      0x1.0d902p+5f, 0x1.66720ep-15f, 0x1.85f19ap-7f, 0x1.f60d68p-6f, 0x1.9724cp+2f, 0x1.69403cp+0f,
      0.0f, -0x1.6e4a9cp-5f, 0.0f, -0x1.fbe296p-3f, 0.0f, -0x1.ac324ap-9f,
      0.0f, -0x1.e730d8p-10f, 0.0f, -0x1.288bb8p-2f, 0.0f, -0x1.4a2588p+1f,
      0.0f, 0.0f, 0.0f, 0x1.060002p+7f, 0x1.515868p+1f, 0.0f,
      0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
      0.0f, 0.0f, 0x1.3d9cbcp-41f, 0x1.ffe60cp-1f, 0.0f, 0.0f,
      0x1.14481ep-21f, 0x1.3d0f6p-34f, 0x1.6849b8p-47f, 0x1.d00a52p-1f, 0x1.c7fc2p-1f, 0x1.ffe45ep-1f,
      0x1.8eadb8p-9f, 0x1.8917eap-9f, 0x1.88540ap-9f, -0x1.983b92p+2f, -0x1.4a7724p+3f, 0x1.2c0122p+7f,
      0x1.2ad626p+7f, 0x1.7b1be6p-27f, 0x1.2d5902p-20f, 0x1.012e28p+2f, 0x1.5d4deap+7f, 0x1.ee237cp+1f,
      0x1.515868p+1f, 0x1.060002p+7f, 0x1.74f9b2p-17f, 0x1.38a33ep-6f, 0x1.8917eap-9f, 0x1.879028p-9f,
      0x1.1e62dep-51f, 0x1.c3bc2cp-15f}}, // cooling water 90 C
    {0xa50b4efb0f6a2d23ull,
     {0x1.7d3524p+1f, 0x1.4c0496p+1f, 0.0f, 0.0f, 0x1.51bb06p-3f, 0x1.0d80d6p-2f,
      0x1.9cp+8f, 0x1.604e66p+8f, 0x1.141716p+4f, 0x1.8f9a22p+0f, 0x1.8c436p-1f, 0x1.a3559p+2f,
      0x1.adf3d8p-9f, 0x1.5cdee6p+6f, 0x1.cc7d52p+4f, 0x1.915f9cp-4f, 0.0f, 0.0f,
      0x1.03cfbap+8f, -0x1.b2c8e4p+6f, 0.0f, 0x1.ba42d4p+0f, 0x1.991408p+0f, -0x1.2853d8p+11f,
      -0x1.b131e6p+10f, -0x1.065148p-12f, -0x1.2e14fp+5f, 0x1.a95cdap+6f, 0x1.d0620ep+6f, 0x1.141716p+4f,
      0x1.cf9be8p+3f, 0x1.c593bcp+2f, 0x1.2fbe96p+15f, 0x1.00699cp+0f, 0x1.4a0ec6p-13f, 0x1.109502p+15f,
      0.0f, 0.0f, 0.0f, 0.0f, 0.0f, -0x1.2ace7ep-36f,
      -0x1.365a5p-3f, -0x1.c7045ap-23f, -0x1.b36de2p-2f, -0x1.e7369p-1f, -0x1.e1289cp-1f, 0x1.a68914p+3f,
      0x1.8b52a2p+4f, 0x1.70c42ep-10f, 0x1.22ae0ep-4f, 0x1.f19bcap+4f, 0x1.859098p+8f, 0x1.53e1b8p+9f,
      0.0f, -0x1.dabbe4p-3f, 0.0f, -0x1.0a39aep+2f, 0.0f, -0x1.368654p-7f,
      0.0f, -0x1.1ea85ap-3f, 0.0f, -0x1.c86386p-2f, 0.0f, -0x1.b39a1cp+3f,
      0.0f, 0.0f, 0.0f, 0x1.67f0e2p+6f, 0x1.c693aap+0f, 0.0f,
      0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
      0.0f, 0.0f, 0x1.6849b8p-47f, 0x1.f60cfp-1f, 0.0f, 0.0f,
      0x1.b8f8aep-21f, 0x1.bea18ep-33f, 0x1.6849b8p-47f, 0x1.824436p-1f, 0x1.377786p-1f, 0x1.f60cfp-1f,
      0x1.38df3cp-9f, 0x1.3b1e4p-9f, 0x1.17aecep-9f, -0x1.983b92p+2f, -0x1.4a7724p+3f, 0x1.d06192p+6f,
      0x1.67f0e2p+6f, 0x1.69c51ap-27f, 0x1.105c8ep-19f, 0x1.141716p+4f, 0x1.a95cdap+6f, 0x1.c693aap+0f,
      0x1.c693aap+0f, 0x1.67f0e2p+6f, 0x1.57a09cp-17f, 0x1.10cf12p-5f, 0x1.3b1e4p-9f, 0x1.e87eb8p-10f,
      0x1.5dab1ep-51f, 0x1.115ea8p-11f}}, // seawater 25 C
    {0x6b4dbb733116dec9ull,
     {0x1.1c7bbep+2f, 0x1.dbbf3cp+1f, 0.0f, 0.0f, 0x1.d1e60ap-3f, 0x1.16e94p-2f,
      0x1.9cp+8f, 0x1.642406p+8f, 0x1.9b6fb8p+4f, 0x1.8e654p+0f, 0x1.3228d4p+0f, 0x1.6d51fep+2f,
      0x1.143a88p-2f, 0x1.207e4p+6f, 0x1.571ddp+5f, 0x1.12acf8p+0f, 0.0f, 0.0f,
      0x1.060998p+8f, -0x1.ddcp+7f, 0.0f, 0x1.0153cp+1f, 0x1.e551e4p+0f, -0x1.92b1bap+10f,
      -0x1.7c96dap+10f, -0x1.0b928ep-13f, -0x1.6fb9cap+5f, 0x1.5fbf3cp+6f, 0x1.d05754p+6f, 0x1.9b6fb8p+4f,
      0x1.684682p+4f, 0x1.8f911ap+2f, 0x1.2343f8p+15f, 0x1.005e1ap+0f, 0x1.f5d34ap-13f, 0x1.10953ep+15f,
      0.0f, 0.0f, 0.0f, 0.0f, 0.0f, -0x1.c281d2p-34f,
      -0x1.22ce1ep-4f, -0x1.be8f9ep-23f, -0x1.30b36ap-2f, -0x1.ff4fd8p-1f, -0x1.282b1p-1f, 0x1.47e254p+4f,
      0x1.6b350ap+4f, 0x1.38c2e6p-13f, 0x1.35e77ep-5f, 0x1.c4e9bp-1f, 0x1.8cf6c4p+9f, 0x1.0182b4p+10f,
      0.0f, -0x1.0c6774p-2f, 0.0f, -0x1.62b86cp+1f, 0.0f, -0x1.6cb532p-7f,
      0.0f, -0x1.10c90ap-6f, 0.0f, -0x1.0c561cp-1f, 0.0f, -0x1.c490d8p+3f,
      0.0f, 0.0f, 0.0f, 0x1.25040ap+6f, 0x1.5d8d34p+0f, 0.0f,
      0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
      0.0f, 0.0f, 0x1.e0596ap-44f, 0x1.f615eap-1f, 0.0f, 0.0f,
      0x1.b8f8aep-21f, 0x1.bea18ep-33f, 0x1.6849b8p-47f, 0x1.824436p-1f, 0x1.377786p-1f, 0x1.f60cfp-1f,
      0x1.38df3cp-9f, 0x1.3b1e4p-9f, 0x1.17aecep-9f, -0x1.983b92p+2f, -0x1.4a7724p+3f, 0x1.d06192p+6f,
      0x1.67f0e2p+6f, 0x1.69c51ap-27f, 0x1.105c8ep-19f, 0x1.141716p+4f, 0x1.a95cdap+6f, 0x1.c693aap+0f,
      0x1.5d8d34p+0f, 0x1.25040ap+6f, 0x1.57a09cp-17f, 0x1.10cf12p-5f, 0x1.3b1e4p-9f, 0x1.e87eb8p-10f,
      0x1.5dab1ep-51f, 0x1.115ea8p-11f}}, // seawater 60 C
    {0x111b23de00089c2eull,
     {0x1.6d4c5p-10f, 0x1.4279f2p-10f, 0.0f, 0.0f, 0x1.081076p-13f, 0x1.d4c772p-13f,
      0x1.8p+2f, 0x1.7c3454p+2f, 0x1.37f52ep-8f, 0x1.ea5254p-9f, -0x1.cp+3f, 0x1.cp+3f,
      0x1.01b352p-27f, 0x1.7f706ap+3f, 0x1.04280cp-7f, 0x1.872386p-10f, 0.0f, 0.0f,
      0x1.42313cp+0f, -0x1.6949eep+6f, 0.0f, -0x1.cc7712p+1f, -0x1.fecd3cp+1f, -0x1.03693ep+10f,
      -0x1.b707d6p+9f, -0x1.c18206p-11f, -0x1.6b3e78p+5f, 0x1.d382aep+3f, 0x1.7f7aaep+3f, 0x1.37f52ep-8f,
      -0x1.642c12p-9f, 0x1.cp+3f, 0x1.04cf98p+6f, 0x1.20a286p+0f, 0x1.396744p-13f, 0x1.5811fp+5f,
      0.0f, 0.0f, 0.0f, 0.0f, 0.0f, -0x1.3d2d38p-35f,
      -0x1.a15a0ap-3f, -0x1.cc03fcp-27f, -0x1.48bb8ap+0f, -0x1.cc9cp+1f, -0x1.8684ccp+2f, -0x1.717338p+3f,
      0x1.dcb246p+1f, 0x1.af013p-3f, 0x1.09425p-3f, 0x1.6fdcdep+7f, 0x1.5331dp+4f, 0x1.5f5eb6p+9f,
      0.0f, -0x1.b7e072p-6f, 0.0f, -0x1.9cf32ap+0f, 0.0f, -0x1.9dbf08p-5f,
      0.0f, -0x1.1beec2p-3f, 0.0f, -0x1.bc5d12p+0f, 0.0f, -0x1.e0801p-1f,
      0.0f, 0.0f, 0.0f, 0x1.31430ap+4f, 0x1.192f9ap+2f, 0.0f,
      0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
      0.0f, 0.0f, 0x1.49af52p-48f, 0x1.fffddep-1f, 0.0f, 0.0f,
      0x1.de751p-22f, 0x1.d6cefcp-35f, 0x1.6849b8p-47f, 0x1.f04004p-1f, 0x1.ef77fap-1f, 0x1.fffde2p-1f,
      0x1.57688p-12f, 0x1.f63b32p-13f, 0x1.3e950ap-12f, -0x1.983b92p+2f, -0x1.4a7724p+3f, 0x1.7f7f8cp+3f,
      0x1.26c856p+4f, 0x1.5f27b8p-23f, 0x1.18080ep-24f, 0x1.904218p-8f, 0x1.d361p+3f, 0x1.fed3c6p+1f,
      0x1.192f9ap+2f, 0x1.31430ap+4f, 0x1.59a7aep-13f, 0x1.22acdcp-10f, 0x1.f63b32p-13f, 0x1.820c7ap-12f,
      0x1.2576fep-51f, -0x1.55345cp-15f}}, // soft water
    {0xfb2441f5d66c2e86ull,
     {0x1.002f28p+2f, 0x1.be4114p+1f, 0.0f, 0.0f, 0x1.2a3f3p-4f, 0x1.eea88ep-4f,
      0x1.ep+7f, 0x1.91c29cp+7f, 0x1.b2eea8p+1f, 0x1.4b413ap-1f, 0x1.6d355ap-1f, 0x1.7e4c44p+2f,
      0x1.9a7094p-17f, 0x1.3a4bap+8f, 0x1.6ab5f4p+2f, 0x1.e0d3bcp-7f, 0.0f, 0.0f,
      0x1.92d418p+0f, -0x1.d3b6b2p+6f, 0.0f, 0x1.9e3fcep-1f, 0x1.89c7aep-1f, -0x1.1d68b8p+10f,
      -0x1.bcf518p+9f, -0x1.228f28p-16f, -0x1.8dcd52p+4f, 0x1.7f34e2p+8f, 0x1.3ff9a6p+8f, 0x1.b2eea8p+1f,
      0x1.6c4cdp+1f, 0x1.4a754ep+2f, 0x1.5ef7fep+10f, 0x1.28e4e2p+0f, 0x1.299dfcp-10f, 0x1.29660cp+10f,
      0.0f, 0.0f, 0.0f, 0.0f, 0.0f, -0x1.e2ada6p-37f,
      -0x1.ddb472p-5f, -0x1.169036p-25f, -0x1.cb3a3p-3f, -0x1.d196f4p+0f, -0x1.34e1a2p+1f, 0x1.5b3ec2p+6f,
      0x1.474adp+6f, 0x1.4bc3ap-9f, 0x1.23c7a8p-3f, 0x1.b7296ap+2f, 0x1.e25034p+0f, 0x1.b4c8a4p+2f,
      0.0f, -0x1.afc4dp-5f, 0.0f, -0x1.a3daf8p+0f, 0.0f, -0x1.3fce04p-10f,
      0.0f, -0x1.4153f2p-3f, 0.0f, -0x1.198824p-3f, 0.0f, -0x1.f3cc5cp+1f,
      0.0f, 0.0f, 0.0f, 0x1.6a7de6p+8f, 0x1.de0368p+4f, 0.0f,
      0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
      0.0f, 0.0f, 0x1.6849b8p-47f, 0x1.ffccd6p-1f, 0.0f, 0.0f,
      0x1.262da8p-21f, 0x1.6a2af2p-34f, 0x1.6849b8p-47f, 0x1.c363dcp-1f, 0x1.b5f086p-1f, 0x1.ffccd6p-1f,
      0x1.c53b78p-8f, 0x1.a382dep-8f, 0x1.bf6224p-8f, -0x1.983b92p+2f, -0x1.4a7724p+3f, 0x1.3ff952p+8f,
      0x1.6a7de6p+8f, 0x1.83e3a4p-25f, 0x1.3b3332p-22f, 0x1.b2eea8p+1f, 0x1.7f34e2p+8f, 0x1.de0366p+4f,
      0x1.de0368p+4f, 0x1.6a7de6p+8f, 0x1.7d6264p-15f, 0x1.46d004p-8f, 0x1.a382dep-8f, 0x1.db416ap-8f,
      0x1.4cf7bap-48f, -0x1.608756p-12f}}, // hard water
    {0xa4b4ceb6e52d5256ull,
     {0x1.843a72p+5f, 0x1.4be758p+5f, 0.0f, 0.0f, 0x1.a28488p-8f, 0x1.215584p-7f,
      0x1.4p+5f, 0x1.7e2d74p+4f, 0x1.1d02dep+6f, 0x1.24cc12p+5f, 0x1.25a292p+1f, 0x1.40c3d6p+2f,
      0x1.356296p-2f, 0x1.7b2d12p+6f, 0x1.db5e6ep+6f, 0x1.a1d1d2p+2f, 0.0f, 0.0f,
      0x1.ef6062p-1f, -0x1.4f244ep+7f, 0.0f, 0x1.9d4094p+5f, 0x1.979e98p+5f, -0x1.176fp+10f,
      -0x1.08ecb8p+10f, -0x1.2c0572p-13f, -0x1.84bebep+5f, 0x1.ce500ap+6f, 0x1.b8544cp+7f, 0x1.1d02dep+6f,
      0x1.07cc5p+6f, 0x1.a8f2f2p+2f, 0x1.8d5e14p+9f, 0x1.20b54p+0f, 0x1.a9f32ap-10f, 0x1.1a28eep+9f,
      0.0f, 0.0f, 0.0f, 0.0f, 0.0f, -0x1.02359cp-35f,
      -0x1.099b96p-11f, -0x1.6d5808p-26f, -0x1.ad3b48p-5f, -0x1.3cced4p+0f, -0x1.43b00ep+1f, 0x1.4d2aa8p+6f,
      0x1.27fa66p+5f, 0x1.3fc09p-21f, 0x1.cb438ap-7f, 0x1.ab6dbep-3f, 0x1.5c4686p+3f, 0x1.91eb9p-1f,
      0.0f, -0x1.50669ep-5f, 0.0f, -0x1.0ad5eap-5f, 0.0f, -0x1.7052b2p-6f,
      0.0f, -0x1.3641ep-13f, 0.0f, -0x1.a499dp-1f, 0.0f, -0x1.1608p+1f,
      0.0f, 0.0f, 0.0f, 0x1.61af46p+6f, 0x1.8bcbe6p-4f, 0.0f,
      0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
      0.0f, 0.0f, 0x1.090802p-45f, 0x1.ffe148p-1f, 0.0f, 0.0f,
      0x1.1043d4p-21f, 0x1.3374dcp-34f, 0x1.6849b8p-47f, 0x1.d31baap-1f, 0x1.cc1fc8p-1f, 0x1.ffe0aap-1f,
      0x1.c3e022p-9f, 0x1.20839ap-8f, 0x1.b3681ap-9f, -0x1.983b92p+2f, -0x1.4a7724p+3f, 0x1.b860f2p+7f,
      0x1.c06cap+6f, 0x1.2eba46p-32f, 0x1.7384f2p-15f, 0x1.f21204p+5f, 0x1.165126p+7f, 0x1.dc79eep-4f,
      0x1.8bcbe6p-4f, 0x1.61af46p+6f, 0x1.29d3f6p-22f, 0x1.816f9cp-1f, 0x1.20839ap-8f, 0x1.25c9p-9f,
      0x1.4acfccp-56f, 0x1.386cd2p-10f}}, // alkaline water with P alkalinity
    {0x1e6aa6114312a795ull,
     {0x1.3ba01ep-17f, 0x1.12e5f6p-17f, 0.0f, 0.0f, 0x1.eb52aap-9f, 0x1.97b794p-8f,
      0x1.4p+4f, 0x1.2a73fep+4f, 0x1.f4e238p-17f, 0x1.1d74d2p-17f, -0x1.cp+3f, 0x1.cp+3f,
      0x1.502b04p-37f, 0x1.ff7152p+0f, 0x1.a1b5f4p-16f, 0x1.1a678cp-15f, 0.0f, 0.0f,
      0x1.dc6da6p+5f, -0x1.d481a2p+6f, 0.0f, -0x1.766884p+0f, -0x1.ac0366p+0f, -0x1.0e9bacp+10f,
      -0x1.d2b8b8p+9f, -0x1.71167ep-13f, -0x1.5f3034p+5f, 0x1.37ca2ep+1f, 0x1.283608p+0f, 0x1.f4e238p-17f,
      -0x1.ae7834p-1f, 0x1.cp+3f, 0x1.10915ap+8f, 0x1.bb303p-1f, 0x1.6d148p-15f, 0x1.23bb6ep+7f,
      0.0f, 0.0f, 0.0f, 0.0f, 0.0f, -0x1.89409ep-17f,
      -0x1.99cb66p-3f, -0x1.19dc7cp-26f, -0x1.a6eb1ap-1f, -0x1.a4d7fep+1f, -0x1.4fb9aap+2f, -0x1.3c464cp+3f,
      0x1.e41308p-1f, 0x1.15c086p+7f, 0x1.eecc2ep+7f, 0x1.4818a2p+16f, 0x1.0d7dd2p+6f, 0x1.d4d516p-6f,
      0.0f, -0x1.07e3b8p-5f, 0.0f, -0x1.9af6p+0f, 0.0f, -0x1.79c85ep-7f,
      0.0f, -0x1.4104f8p-3f, 0.0f, -0x1.84f6b2p-1f, 0.0f, -0x1.51ee6p+0f,
      0.0f, 0.0f, 0.0f, 0x1.aea3fp+2f, 0x1.34934ap+1f, 0.0f,
      0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
      0.0f, 0.0f, 0x1.6849b8p-47f, 0x1.fff8fp-1f, 0.0f, 0.0f,
      0x1.fa9604p-22f, 0x1.089858p-34f, 0x1.6849b8p-47f, 0x1.e2e9d6p-1f, 0x1.e021dap-1f, 0x1.fff8fp-1f,
      0x1.83a6d8p-10f, 0x1.83f56ap-16f, 0x1.4a8242p-14f, -0x1.983b92p+2f, -0x1.4a7724p+3f, 0x1.2835bcp+0f,
      0x1.aea3fp+2f, 0x1.19ea9cp-16f, 0x1.71e02ap-31f, 0x1.f4e238p-17f, 0x1.37ca2ep+1f, 0x1.34934ap+1f,
      0x1.34934ap+1f, 0x1.aea3fp+2f, 0x1.1578cp-6f, 0x1.7fe4e2p-17f, 0x1.83f56ap-16f, 0x1.1a0394p-13f,
      0x1.81638ap-48f, 0x1.606634p-10f}}, // acidic water
    {0xd81a80108dc8185bull,
     {0x1.02fe6cp+4f, 0x1.c044eep+3f, 0.0f, 0.0f, 0x1.fe6b54p-7f, 0x1.9284a4p-6f,
      0x1.68p+6f, 0x1.34a898p+6f, 0x1.f89c9ep+3f, 0x1.29b68cp+2f, 0x1.5d7e6ap+0f, 0x1.77a732p+2f,
      0x1.8489e8p-9f, 0x1.1a32f4p+7f, 0x1.a4d1ep+4f, 0x1.4b470cp-2f, 0.0f, 0.0f,
      0x1.84d37ap+0f, -0x1.08dea2p+7f, 0.0f, 0x1.d0ad26p+2f, 0x1.cbbbe2p+2f, -0x1.22eb0cp+10f,
      -0x1.f7dd14p+9f, -0x1.2ad7f8p-15f, -0x1.103c36p+5f, 0x1.5812a8p+7f, 0x1.4f72c2p+7f, 0x1.f89c9ep+3f,
      0x1.af2af6p+3f, 0x1.aaea42p+2f, 0x1.9aa156p+9f, 0x1.1be144p+0f, 0x1.fe1f5cp-13f, 0x1.1e7fc4p+9f,
      0.0f, 0.0f, 0.0f, 0.0f, 0.0f, -0x1.31818p-36f,
      -0x1.67b906p-8f, -0x1.912dc2p-26f, -0x1.a1706p-3f, -0x1.1ad404p+1f, -0x1.95f90ep+1f, 0x1.bafe06p+4f,
      0x1.297b08p+5f, 0x1.f83c3p-14f, 0x1.cc68p-6f, 0x1.88594ap+0f, 0x1.cce61cp+1f, 0x1.a96baep-1f,
      0.0f, -0x1.5a561cp-5f, 0.0f, -0x1.4c84b2p-2f, 0.0f, -0x1.49092ep-9f,
      0.0f, -0x1.3531b4p-5f, 0.0f, -0x1.114898p-2f, 0.0f, -0x1.2915c6p+1f,
      0.0f, 0.0f, 0.0f, 0x1.1cdb1ap+7f, 0x1.06224ap+0f, 0.0f,
      0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
      0.0f, 0.0f, 0x1.0538bcp-46f, 0x1.ffe3acp-1f, 0.0f, 0.0f,
      0x1.133a78p-21f, 0x1.3a8604p-34f, 0x1.6849b8p-47f, 0x1.d0d60cp-1f, 0x1.c9112ep-1f, 0x1.ffe386p-1f,
      0x1.adcefp-9f, 0x1.b781ecp-9f, 0x1.99fabep-9f, -0x1.983b92p+2f, -0x1.4a7724p+3f, 0x1.4f6c38p+7f,
      0x1.225a36p+7f, 0x1.7c425p-29f, 0x1.2b35bap-18f, 0x1.c9454ap+3f, 0x1.5e4e36p+7f, 0x1.14b47ep+0f,
      0x1.06224ap+0f, 0x1.1cdb1ap+7f, 0x1.761a16p-19f, 0x1.366a6ap-4f, 0x1.b781ecp-9f, 0x1.7c739p-9f,
      0x1.3ff2a6p-53f, 0x1.891a42p-12f}}, // bicarbonate and carbonate
    {0x3fba445766a23b53ull,
     {0x1.a740b6p+3f, 0x1.67c04cp+3f, 0.0f, 0.0f, 0x1.3551bcp-6f, 0x1.ac925ap-6f,
      0x1.68p+6f, 0x1.2ebfd6p+6f, 0x1.6e4a38p+3f, 0x1.89e45ap+1f, 0x1.43e3e2p+0f, 0x1.714142p+2f,
      0x1.65b7cp-8f, 0x1.2eb4f8p+7f, 0x1.317776p+4f, 0x1.d92b96p-2f, 0.0f, 0.0f,
      0x1.7de194p+0f, -0x1.76ea6p+7f, 0.0f, 0x1.2f02f2p+2f, 0x1.2a86c8p+2f, -0x1.f97394p+9f,
      -0x1.d7562ep+9f, -0x1.9c9b16p-16f, -0x1.237f7p+5f, 0x1.7113c4p+7f, 0x1.55d058p+7f, 0x1.6e4a38p+3f,
      0x1.403e8ep+3f, 0x1.908d28p+2f, 0x1.973bfp+9f, 0x1.1999fp+0f, 0x1.ca61cep-13f, 0x1.2300d6p+9f,
      0.0f, 0.0f, 0.0f, 0.0f, 0.0f, -0x1.4f7b38p-35f,
      -0x1.6cfa2ap-8f, -0x1.7a274ap-26f, -0x1.d627ep-3f, -0x1.4e3b2p+1f, -0x1.a19ebep+1f, 0x1.03b78ep+5f,
      0x1.3767f2p+5f, 0x1.07ede2p-13f, 0x1.54c33cp-5f, 0x1.33fc5ep-1f, 0x1.13188ep+2f, 0x1.235796p+0f,
      0.0f, -0x1.5f4a5ap-5f, 0.0f, -0x1.64eaf2p-2f, 0.0f, -0x1.6d0beep-9f,
      0.0f, -0x1.e9d3dep-6f, 0.0f, -0x1.1bf8acp-2f, 0.0f, -0x1.316576p+1f,
      0.0f, 0.0f, 0.0f, 0x1.33870ap+7f, 0x1.c7bc6ep+0f, 0.0f,
      0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
      0.0f, 0.0f, 0x1.7349e8p-45f, 0x1.ffe378p-1f, 0.0f, 0.0f,
      0x1.13892ap-21f, 0x1.3b432ep-34f, 0x1.6849b8p-47f, 0x1.d09a6ep-1f, 0x1.c8c044p-1f, 0x1.ffe31ep-1f,
      0x1.b576c2p-9f, 0x1.b6e5a6p-9f, 0x1.a9f42ap-9f, -0x1.983b92p+2f, -0x1.4a7724p+3f, 0x1.4ef49cp+7f,
      0x1.3b3312p+7f, 0x1.7b8c7p-28f, 0x1.2c2076p-19f, 0x1.f39e4cp+2f, 0x1.78602p+7f, 0x1.0af61ep+1f,
      0x1.c7bc6ep+0f, 0x1.33870ap+7f, 0x1.7566c4p-18f, 0x1.375dap-5f, 0x1.b6e5a6p-9f, 0x1.9d02aep-9f,
      0x1.3f434p-52f, 0x1.8578d2p-13f}}, // corrected carbonate
    {0xaa5d395d8b08a166ull,
     {0x1.34e77cp+0f, 0x1.0d0b5ap+0f, 0.0f, 0.0f, 0x1.078e92p-6f, 0x1.b54cf4p-6f,
      0x1.68p+6f, 0x1.4b4fd4p+6f, 0x1.3525dp+0f, 0x1.61159ep-2f, 0x1.235b0cp-3f, 0x1.e763eap+2f,
      0x1.0a873ap-14f, 0x1.cf8594p+5f, 0x1.01d02p+1f, 0x1.6b8406p-5f, 0.0f, 0.0f,
      0x1.0f69ecp+2f, -0x1.d43beap+6f, 0.0f, 0x1.9281bap-4f, 0x1.c7a2b4p-6f, -0x1.265bd2p+10f,
      -0x1.edbd7ap+9f, -0x1.2becb8p-15f, -0x1.01b342p+5f, 0x1.1a936cp+6f, 0x1.dffc0cp+5f, 0x1.3525dp+0f,
      0x1.0cfee4p+0f, 0x1.0bdb28p+3f, 0x1.824892p+9f, 0x1.833016p+0f, 0x1.705892p-14f, 0x1.c9d786p+8f,
      0.0f, 0.0f, 0.0f, 0.0f, 0.0f, -0x1.ccb616p-37f,
      -0x1.34f43ap-4f, -0x1.92924ep-26f, -0x1.4c00eep-2f, -0x1.15860ap+1f, -0x1.90cdap+1f, 0x1.c4ac24p+0f,
      0x1.d05cc4p+3f, 0x1.4c748ap-9f, 0x1.02e9bep-5f, 0x1.3e5ca6p+2f, 0x1.940c02p+1f, 0x1.3e3bc8p+1f,
      0.0f, -0x1.543c54p-5f, 0.0f, -0x1.920bd6p+0f, 0.0f, -0x1.0560eep-9f,
      0.0f, -0x1.11c7ap-3f, 0.0f, -0x1.f163d4p-3f, 0.0f, -0x1.1df4dp+1f,
      0.0f, 0.0f, 0.0f, 0x1.e84ccep+5f, 0x1.f25464p+0f, 0.0f,
      0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
      0.0f, 0.0f, 0x1.6849b8p-47f, 0x1.ffe766p-1f, 0.0f, 0.0f,
      0x1.11f6f6p-21f, 0x1.377f54p-34f, 0x1.6849b8p-47f, 0x1.d1cc88p-1f, 0x1.ca5e56p-1f, 0x1.ffe766p-1f,
      0x1.40ee7ep-10f, 0x1.3a6ceap-10f, 0x1.3d2652p-10f, -0x1.983b92p+2f, -0x1.4a7724p+3f, 0x1.dffb8cp+5f,
      0x1.e84cccp+5f, 0x1.db77cap-27f, 0x1.dc426cp-21f, 0x1.3525cep+0f, 0x1.1a936cp+6f, 0x1.f25466p+0f,
      0x1.f25464p+0f, 0x1.e84ccep+5f, 0x1.d3d324p-17f, 0x1.ee27a2p-7f, 0x1.3a6ceap-10f, 0x1.3fdfbcp-10f,
      0x1.1ce33ap-52f, 0x1.f0e2d2p-19f}}, // alkalinity in mL N/30 acid
    {0xfe0db830f26d0f87ull,
     {0x1.0e1094p-3f, 0x1.c3a26ep-4f, 0.0f, 0.0f, 0x1.d8cb7ap-6f, 0x1.263abcp-5f,
      0x1.68p+6f, 0x1.4c6266p+6f, 0x1.985208p-4f, 0x1.6702dep-6f, -0x1.cp+3f, 0x1.cp+3f,
      0x1.7daddcp-8f, 0x1.2e04f2p+1f, 0x1.548494p-3f, 0x1.e652eap-2f, 0.0f, 0.0f,
      0x1.92a816p+6f, -0x1.013ea8p+8f, 0.0f, -0x1.ec1a1p-3f, -0x1.2d8202p-2f, -0x1.883f3cp+9f,
      -0x1.839538p+9f, -0x1.d3e82cp-17f, -0x1.264ec8p+5f, 0x1.703d28p+1f, 0x1.8000d8p+1f, 0x1.985208p-4f,
      0x1.1d5f02p-1f, 0x1.cp+3f, 0x1.63b26cp+9f, 0x1.e68b9p+0f, 0x1.a792cap-16f, 0x1.834cbap+8f,
      0.0f, 0.0f, 0.0f, 0.0f, 0.0f, -0x1.5580cp-34f,
      -0x1.09985ep-3f, -0x1.5a218p-26f, -0x1.1138c2p-2f, -0x1.828c1p+1f, -0x1.9f4446p+1f, -0x1.493e44p+1f,
      0x1.338a02p-1f, 0x1.96ee46p-12f, 0x1.9b1d4p-9f, 0x1.b26e54p-4f, 0x1.12e2ecp+2f, 0x1.9f47bap+0f,
      0.0f, -0x1.5b016p-5f, 0.0f, -0x1.487508p+0f, 0.0f, -0x1.1a1b58p-9f,
      0.0f, -0x1.3bd944p-5f, 0.0f, -0x1.fd325cp-3f, 0.0f, -0x1.27f73cp+1f,
      0.0f, 0.0f, 0.0f, 0x1.014662p+1f, 0x1.3c752ap-4f, 0.0f,
      0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
      0.0f, 0.0f, 0x1.e0596ap-44f, 0x1.ffea0cp-1f, 0.0f, 0.0f,
      0x1.10fcf2p-21f, 0x1.352be8p-34f, 0x1.6849b8p-47f, 0x1.d28c94p-1f, 0x1.cb6064p-1f, 0x1.ffe9dep-1f,
      0x1.f5f536p-15f, 0x1.f6f35p-15f, 0x1.f466b2p-15f, -0x1.983b92p+2f, -0x1.4a7724p+3f, 0x1.7fe9d2p+1f,
      0x1.7c0582p+1f, 0x1.dab41p-27f, 0x1.db393p-21f, 0x1.ee3916p-5f, 0x1.bd9576p+1f, 0x1.8f85d6p-4f,
      0x1.3c752ap-4f, 0x1.014662p+1f, 0x1.d31aep-17f, 0x1.ed1d34p-7f, 0x1.f6f35p-15f, 0x1.f1da14p-15f,
      0x1.c558fap-57f, 0x1.5e7e5p-23f}}, // alkalinity in epm
    {0x53258b674fae6e2cull,
     {0x1.661062p+2f, 0x1.37dc58p+2f, 0.0f, 0.0f, 0x1.f9a218p-7f, 0x1.a374ep-6f,
      0x1.68p+6f, 0x1.419406p+6f, 0x1.6bed72p+2f, 0x1.aeed84p+0f, 0x1.ac7606p-1f, 0x1.a1af4ap+2f,
      0x1.fda868p-13f, 0x1.18dfd4p+7f, 0x1.2f7f1cp+3f, 0x1.6bb936p-4f, 0.0f, 0.0f,
      0x1.b228c6p+0f, -0x1.d4280ep+6f, 0.0f, 0x1.266482p+1f, 0x1.1ccb48p+1f, -0x1.2af872p+10f,
      -0x1.f63a2ep+9f, -0x1.46f388p-15f, -0x1.06ae9p+5f, 0x1.56752cp+7f, 0x1.2c051p+7f, 0x1.6bed72p+2f,
      0x1.35284ep+2f, 0x1.bfe448p+2f, 0x1.9f2c9cp+9f, 0x1.2869aep+0f, 0x1.537b26p-13f, 0x1.19b6c2p+9f,
      0.0f, 0.0f, 0.0f, 0.0f, 0.0f, -0x1.ce38d8p-37f,
      -0x1.1e5efep-6f, -0x1.9bcbbep-26f, -0x1.35fb38p-2f, -0x1.160b9cp+1f, -0x1.9661eep+1f, 0x1.23b664p+4f,
      0x1.1a49ccp+5f, 0x1.25a8b8p-11f, 0x1.2758eap-5f, 0x1.17cc78p+2f, 0x1.aab514p+1f, 0x1.82c098p+0f,
      0.0f, -0x1.59dbc6p-5f, 0.0f, -0x1.af9f04p-1f, 0.0f, -0x1.2dade8p-9f,
      0.0f, -0x1.bf0804p-4f, 0.0f, -0x1.05d4f4p-2f, 0.0f, -0x1.28864cp+1f,
      0.0f, 0.0f, 0.0f, 0x1.209afap+7f, 0x1.39ae38p+1f, 0.0f,
      0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
      0.0f, 0.0f, 0x1.6849b8p-47f, 0x1.ffe3bcp-1f, 0.0f, 0.0f,
      0x1.13559p-21f, 0x1.3ac71cp-34f, 0x1.6849b8p-47f, 0x1.d0c182p-1f, 0x1.c8f552p-1f, 0x1.ffe3bcp-1f,
      0x1.8a014p-9f, 0x1.891d1p-9f, 0x1.81a2dcp-9f, -0x1.983b92p+2f, -0x1.4a7724p+3f, 0x1.2c04c2p+7f,
      0x1.209afap+7f, 0x1.ddaab6p-28f, 0x1.dc958p-20f, 0x1.6bed72p+2f, 0x1.56752cp+7f, 0x1.39ae38p+1f,
      0x1.39ae38p+1f, 0x1.209afap+7f, 0x1.d5efcep-18f, 0x1.ee6feep-6f, 0x1.891d1p-9f, 0x1.7a28aap-9f,
      0x1.679e9ep-52f, 0x1.f83e4ep-14f}}, // alkalinity in French degrees
    {0xc0f92899ee07e3c4ull,
     {0x1.354884p+4f, 0x1.f6967ep+3f, 0.0f, 0.0f, 0x1.05828ep-4f, 0x1.6f4d2ap-5f,
      0x1.68p+6f, 0x1.118584p+6f, 0x1.b3b68ap+3f, 0x1.63923cp+1f, 0x1.99055ap+0f, 0x1.404a2p+2f,
      0x1.a92acp-2f, 0x1.ce2b2cp+6f, 0x1.6b5ca4p+4f, 0x1.433bp+2f, 0.0f, 0.0f,
      0x1.d6cdecp+0f, -0x1.bf8d78p+8f, 0.0f, 0x1.18c858p+2f, 0x1.1527eap+2f, -0x1.a91e74p+8f,
      -0x1.303c44p+9f, -0x1.5d4d3cp-17f, -0x1.5eb568p+5f, 0x1.19c03ep+7f, 0x1.1e9ad4p+7f, 0x1.b3b68ap+3f,
      0x1.067ba2p+4f, 0x1.605bf4p+2f, 0x1.73f44p+9f, 0x1.319d74p+0f, 0x1.bc7a6ap-12f, 0x1.0f3a7ep+9f,
      0.0f, 0.0f, 0.0f, 0.0f, 0.0f, -0x1.2c9edep-32f,
      -0x1.289b56p-9f, -0x1.445dbp-26f, -0x1.b1ff32p-5f, -0x1.21105cp+1f, -0x1.89649ep+0f, 0x1.5a531ep+5f,
      0x1.ebc262p+4f, 0x1.1d66a4p-16f, 0x1.d44586p-8f, 0x1.3cc068p-6f, 0x1.a874eap+2f, 0x1.26b2bap+0f,
      0.0f, -0x1.6a576cp-5f, 0.0f, -0x1.66c94p-3f, 0.0f, -0x1.fd72cap-9f,
      0.0f, -0x1.8454d6p-11f, 0.0f, -0x1.47a88cp-2f, 0.0f, -0x1.425952p+1f,
      0.0f, 0.0f, 0.0f, 0x1.c433f8p+6f, 0x1.95fec6p+0f, 0.0f,
      0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
      0.0f, 0.0f, 0x1.3d9cbcp-41f, 0x1.ffe594p-1f, 0.0f, 0.0f,
      0x1.133a32p-21f, 0x1.3a855ap-34f, 0x1.6849b8p-47f, 0x1.d0d642p-1f, 0x1.c91176p-1f, 0x1.ffe406p-1f,
      0x1.78207p-9f, 0x1.774a14p-9f, 0x1.701f54p-9f, -0x1.983b92p+2f, -0x1.4a7724p+3f, 0x1.1e6af6p+7f,
      0x1.137a7p+7f, 0x1.dd9564p-28f, 0x1.dc786ap-20f, 0x1.5bffb8p+2f, 0x1.46e31cp+7f, 0x1.2b88e4p+1f,
      0x1.95fec6p+0f, 0x1.c433f8p+6f, 0x1.d5dbd4p-18f, 0x1.ee52dp-6f, 0x1.774a14p-9f, 0x1.68f496p-9f,
      0x1.571ef8p-52f, 0x1.e2a872p-14f}}, // alkalinity in German degrees
    {0x87e06c633721e231ull,
     {0x1.b4916p+0f, 0x1.753ae8p+0f, 0x1.6ace4p-3f, 0x1.941c14p+4f, 0x1.da7b82p-7f, 0x1.480c5ap-6f,
      0x1.4p+6f, 0x1.1aded6p+6f, 0x1.80bc94p+0f, 0x1.bf231p-2f, 0x1.459c54p-2f, 0x1.bdb2dcp+2f,
      0x1.97d5fap-14f, 0x1.d0033ep+6f, 0x1.40d9a8p+1f, 0x1.0b9d8ap-4f, 0x1.4p+2f, 0x1.6e0456p-14f,
      0x1.c67d5cp+0f, -0x1.13ce1p+7f, 0x1.350682p-9f, 0x1.33b6a4p-2f, 0x1.d32ae6p-3f, -0x1.083d42p+10f,
      -0x1.ef5db6p+9f, 0x1.dec84ap-14f, -0x1.11f9d8p+5f, 0x1.1ae008p+7f, 0x1.da4b88p+6f, 0x1.80bc94p+0f,
      0x1.513914p+0f, 0x1.bf14dcp+2f, 0x1.678f28p+9f, 0x1.411ffp+0f, 0x1.18e31ap-12f, 0x1.0d9052p+9f,
      0.0f, 0.0f, 0.0f, 0x1.a1253ep-3f, 0x1.1bba9ep-7f, -0x1.026a88p-35f,
      -0x1.4d832cp-5f, -0x1.d01dfep-39f, -0x1.825b46p-5f, -0x1.436df4p-1f, -0x1.d51ceep+1f, 0x1.3ad488p+3f,
      0x1.d6b80ap+4f, 0x1.b4ffa8p-10f, 0x1.8cc2ep-4f, 0x1.38733cp-2f, 0x1.753f7p+2f, 0x1.b5d09ep-4f,
      0x1.199728p+9f, 0x1.bc5482p-13f, 0.0f, -0x1.276b6cp-2f, 0x1.08edeap-1f, -0x1.4b0e4cp-10f,
      0x1.48ad58p-1f, -0x1.3e72ecp-10f, 0.0f, -0x1.204ee4p-2f, 0x1.de134cp-11f, -0x1.10cdbap+0f,
      0.0f, 0.0f, 0.0f, 0x1.fb3e78p+6f, 0x1.af3416p+2f, 0.0f,
      0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
      0.0f, 0.0f, 0x1.090802p-45f, 0x1.ffe616p-1f, 0.0f, 0.0f,
      0x1.10778p-21f, 0x1.33ef42p-34f, 0x1.6849b8p-47f, 0x1.d2f3a6p-1f, 0x1.cbea54p-1f, 0x1.ffe5e2p-1f,
      0x1.46b84ap-9f, 0x1.36c67cp-9f, 0x1.446a52p-9f, -0x1.983b92p+2f, -0x1.4a7724p+3f, 0x1.da618ep+6f,
      0x1.0202dep+7f, 0x1.d92bb8p-26f, 0x1.dbc76ep-22f, 0x1.16cac2p+0f, 0x1.1cb798p+7f, 0x1.e69252p+2f,
      0x1.af3416p+2f, 0x1.fb3e78p+6f, 0x1.d1891ep-16f, 0x1.eda028p-8f, 0x1.36c67cp-9f, 0x1.520e28p-9f,
      0x1.16b01cp-50f, -0x1.6b6c08p-14f}}, // zinc and phosphates
    {0x073785ac592cd4dcull,
     {0x1.27978p-2f, 0x1.01732p-2f, 0.0f, 0.0f, 0x1.08ea2ap-7f, 0x1.b7964cp-7f,
      0x1.ep+5f, 0x1.bdcd7p+5f, 0x1.3aee82p-2f, 0x1.c18a66p-4f, -0x1.ece34cp-2f, 0x1.05349ap+3f,
      0x1.b3d7a8p-20f, 0x1.7de2aap+6f, 0x1.06a2f4p-1f, 0x1.81c8e8p-2f, 0.0f, 0.0f,
      0x1.ae4612p+0f, -0x1.d44dfap+6f, 0.0f, -0x1.cbd2ccp-2f, -0x1.159c92p-1f, -0x1.23469ep+10f,
      -0x1.eff7ep+9f, -0x1.b861e6p-15f, -0x1.1de5dcp+5f, 0x1.d19db6p+6f, 0x1.816e36p+6f, 0x1.3aee82p-2f,
      0x1.42746p-1f, 0x1.faa44cp+2f, 0x1.213cc4p+9f, 0x1.2ac584p+0f, 0x1.17d3bp-11f, 0x1.87f544p+8f,
      0x1.b0369ep-18f, 0x1.0c332ap+2f, 0.0f, 0.0f, 0.0f, -0x1.6b0a84p-39f,
      0x1.379f9ap-3f, -0x1.66ae96p-26f, -0x1.c0b8bcp-2f, -0x1.3ff3c6p+1f, -0x1.e392d6p+1f, -0x1.6e498p+3f,
      0x1.9d947ep+4f, 0x1.8b2988p-7f, 0x1.753b8ap-4f, 0x1.7a78aap+3f, 0x1.fc2dc4p+1f, 0x1.0884d4p+4f,
      0.0f, -0x1.39161ap-5f, 0.0f, -0x1.af6b72p+0f, 0.0f, -0x1.7d1c2ap-9f,
      0.0f, -0x1.3bff34p-3f, 0x1.af4d94p+3f, 0x1.01d178p+2f, 0.0f, -0x1.de0f0cp+0f,
      0.0f, 0.0f, 0.0f, 0x1.de6f6p+6f, 0x1.dec4a6p+3f, 0.0f,
      0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
      0.0f, 0.0f, 0x1.6849b8p-47f, 0x1.ffec68p-1f, 0.0f, 0.0f,
      0x1.0b1b2ap-21f, 0x1.276578p-34f, 0x1.6849b8p-47f, 0x1.d72ef8p-1f, 0x1.d17d48p-1f, 0x1.ffec68p-1f,
      0x1.1ddbf4p-9f, 0x1.f7014ap-10f, 0x1.1a720ap-9f, -0x1.983b92p+2f, -0x1.4a7724p+3f, 0x1.7ff4f4p+6f,
      0x1.de6f6p+6f, 0x1.267822p-24f, 0x1.764decp-23f, 0x1.3aee82p-2f, 0x1.d19db6p+6f, 0x1.dec4a6p+3f,
      0x1.dec4a6p+3f, 0x1.de6f6p+6f, 0x1.21c1d8p-14f, 0x1.8465ccp-9f, 0x1.f7014ap-10f, 0x1.39636ep-9f,
      0x1.133138p-49f, -0x1.b89834p-13f}}, // iron, aluminium and oxalate
    {0x17054b4802a16194ull,
     {0x1.f75d5ep+4f, 0x1.a4e4acp+4f, 0x1.9dc984p-3f, 0x1.1e522ep+13f, 0x1.e3c546p-5f, 0x1.2cf0acp-4f,
      0x1.2cp+7f, 0x1.ce62ep+6f, 0x1.7682f8p+4f, 0x1.2ced5ep+2f, 0x1.caa53ap+0f, 0x1.3446fcp+2f,
      0x1.164f56p-4f, 0x1.2cd2e4p+7f, 0x1.3852b6p+5f, 0x1.8ca5ccp+0f, 0x1p+3f, 0x1.90989ep-11f,
      0x1.3d7456p+1f, -0x1.9a1fbcp+7f, 0x1.98521ap-10f, 0x1.e58796p+2f, 0x1.e2529cp+2f, -0x1.9330a8p+9f,
      -0x1.8946fp+9f, 0x1.36bd26p-10f, -0x1.0d75bcp+5f, 0x1.6ec7fep+7f, 0x1.7e00cp+7f, 0x1.7682f8p+4f,
      0x1.511c26p+4f, 0x1.55727ep+2f, 0x1.38107cp+10f, 0x1.371162p+0f, 0x1.674566p-12f, 0x1.f9ad9ep+9f,
      0x1.1895c6p+12f, 0x1.8547cp+4f, 0x1.26d2eap+4f, 0x1.878208p+14f, 0x1.824bbap+2f, 0x1.cfc5e6p-38f,
      0x1.246c3ap-4f, 0x1.45c71p-37f, 0x1.a8bfc4p+0f, 0x1.d4822ep-1f, -0x1.3ff148p+1f, 0x1.b26d6ap+5f,
      0x1.486466p+5f, 0x1.4592ep-15f, 0x1.5ff7dep-5f, 0x1.4ed0b6p-3f, 0x1.2091eep+2f, 0x1.2f9e8ap-16f,
      0x1.55db68p+1f, 0x1.87b556p-11f, 0.0f, -0x1.d7d2ep-4f, 0x1.072444p+0f, 0x1.3a9d06p-14f,
      0x1.459c4ap+3f, 0x1.2b81f2p-4f, 0x1.a01112p+2f, 0x1.3b07a2p+0f, 0x1.64f4b6p-15f, -0x1.a6eddep+1f,
      0.0f, 0.0f, 0.0f, 0x1.2ec202p+7f, 0x1.8f465cp+0f, 0.0f,
      0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
      0.0f, 0.0f, 0x1.e0596ap-44f, 0x1.ffcffcp-1f, 0.0f, 0.0f,
      0x1.1f919p-21f, 0x1.590fd8p-34f, 0x1.6849b8p-47f, 0x1.c7e0fep-1f, 0x1.bc8796p-1f, 0x1.ffce56p-1f,
      0x1.fbb13ap-9f, 0x1.0074c6p-8f, 0x1.e61b8ep-9f, -0x1.983b92p+2f, -0x1.4a7724p+3f, 0x1.8746d2p+7f,
      0x1.5e617p+7f, 0x1.33419ap-28f, 0x1.8429bap-19f, 0x1.c0a474p+3f, 0x1.a3b1aep+7f, 0x1.ff9152p+0f,
      0x1.8f465cp+0f, 0x1.2ec202p+7f, 0x1.2e26f2p-18f, 0x1.928744p-5f, 0x1.0074c6p-8f, 0x1.cb4d9p-9f,
      0x1.3b3a7ap-52f, 0x1.81befep-12f}}, // everything at 60 C
    {0xe4f7a71c9b8cfc92ull,
     {0x1.14359ap+2f, 0x1.d2e718p+1f, 0.0f, 0.0f, 0x1.5c617ep-6f, 0x1.d90554p-6f,
      0x1.68p+6f, 0x1.368516p+6f, 0x1.c9b3c2p+1f, 0x1.d12c26p-1f, 0x1.7f060ap-1f, 0x1.9371b2p+2f,
      0x1.128996p-10f, 0x1.0bb794p+7f, 0x1.7db31ep+2f, 0x1.9f12a2p-3f, 0.0f, 0.0f,
      0x1.d1845p+0f, -0x1.a1f6ap+7f, 0.0f, 0x1.298016p+0f, 0x1.18f942p+0f, -0x1.d76d2ep+9f,
      -0x1.bbf8f8p+9f, -0x1.5cd598p-16f, -0x1.262a14p+5f, 0x1.466a68p+7f, 0x1.180c7ep+7f, 0x1.c9b3c2p+1f,
      0x1.978796p+1f, 0x1.9adb26p+2f, 0x1.900cacp+9f, 0x1.318188p+0f, 0x1.d27c1cp-13f, 0x1.15e50ep+9f,
      0.0f, 0.0f, 0.0f, 0.0f, 0.0f, -0x1.ace5c8p-35f,
      -0x1.0de2c2p-6f, -0x1.723db2p-26f, -0x1.875a38p-2f, -0x1.75a7b2p+1f, -0x1.b5252cp+1f, 0x1.697098p+4f,
      0x1.0e0adap+5f, 0x1.0227a6p-11f, 0x1.0525e2p-4f, 0x1.d9b46cp-1f, 0x1.19a21ep+2f, 0x1.35428ep+1f,
      0.0f, -0x1.602a8cp-5f, 0.0f, -0x1.957bp-1f, 0.0f, -0x1.5e7f3ap-9f,
      0.0f, -0x1.7cbde8p-4f, 0.0f, -0x1.15d2d2p-2f, 0.0f, -0x1.32a5f6p+1f,
      0.0f, 0.0f, 0.0f, 0x1.1b0a98p+7f, 0x1.37e97p+2f, 0.0f,
      0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
      0.0f, 0.0f, 0x1.015fe2p-44f, 0x1.ffe44ap-1f, 0.0f, 0.0f,
      0x1.1354c4p-21f, 0x1.3ac532p-34f, 0x1.6849b8p-47f, 0x1.d0c21cp-1f, 0x1.c8f624p-1f, 0x1.ffe3d8p-1f,
      0x1.79acfp-9f, 0x1.6ee1a6p-9f, 0x1.765622p-9f, -0x1.983b92p+2f, -0x1.4a7724p+3f, 0x1.180086p+7f,
      0x1.23619cp+7f, 0x1.2bf59cp-26f, 0x1.7b7604p-21f, 0x1.1bd694p+1f, 0x1.4c4ae4p+7f, 0x1.7713bp+2f,
      0x1.37e97p+2f, 0x1.1b0a98p+7f, 0x1.271bd8p-16f, 0x1.89ae44p-7f, 0x1.6ee1a6p-9f, 0x1.7dca9cp-9f,
      0x1.a583fcp-51f, -0x1.09b352p-15f}}, // keeping alkalinity
    {0x51b33e62aad2f212ull,
     {0x1.d32cd6p-3f, 0x1.944bbap-3f, 0.0f, 0.0f, 0x1.085764p-6f, 0x1.a0e914p-6f,
      0x1.68p+6f, 0x1.44bcd6p+6f, 0x1.c3f594p-3f, 0x1.006052p-4f, -0x1.29cbe6p-1f, 0x1.f96a6ap+2f,
      0x1.3d2884p-21f, 0x1.17067p+7f, 0x1.78e91p-2f, 0x1.20bcb8p-8f, 0.0f, 0.0f,
      0x1.d152dcp+0f, -0x1.08de68p+7f, 0.0f, -0x1.68ebcap-2f, -0x1.b17dfap-2f, -0x1.223ea2p+10f,
      -0x1.f60ce2p+9f, -0x1.1756c4p-15f, -0x1.0b8406p+5f, 0x1.5433fcp+7f, 0x1.17bffp+7f, 0x1.c3f594p-3f,
      0x1.6d1754p-3f, 0x1.bca33ep+2f, 0x1.9dd85cp+9f, 0x1.301d46p+0f, 0x1.b8b8b2p-10f, 0x1.303288p+9f,
      0.0f, 0.0f, 0.0f, 0.0f, 0.0f, -0x1.2449c2p-34f,
      -0x1.5c9e46p-3f, -0x1.9310d6p-26f, -0x1.95e3d4p-2f, -0x1.2e349p+1f, -0x1.9f3c1p+1f, -0x1.212188p+5f,
      0x1.5fa2d4p+5f, 0x1.a9133cp-6f, 0x1.da7be2p-3f, 0x1.524948p+4f, 0x1.d88df8p+1f, 0x1.bbd272p+5f,
      0.0f, -0x1.5b8508p-5f, 0.0f, -0x1.beec14p+0f, 0.0f, -0x1.2e7cbcp-9f,
      0.0f, -0x1.55334cp-3f, 0.0f, -0x1.04f628p-2f, 0.0f, -0x1.2b536ap+1f,
      0.0f, 0.0f, 0.0f, 0x1.c57a8p+7f, 0x1.b068fcp+5f, 0.0f,
      0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
      0.0f, 0.0f, 0x1.0538bcp-46f, 0x1.ffe20ep-1f, 0.0f, 0.0f,
      0x1.136ba8p-21f, 0x1.3afc38p-34f, 0x1.6849b8p-47f, 0x1.d0b0c6p-1f, 0x1.c8de9ap-1f, 0x1.ffe2b4p-1f,
      0x1.bd17eep-9f, 0x1.6ea252p-9f, 0x1.b73c2cp-9f, -0x1.983b92p+2f, -0x1.4a7724p+3f, 0x1.17d032p+7f,
      0x1.86a172p+7f, 0x1.d93922p-24f, 0x1.e1376ep-24f, 0x1.716b2ep-2f, 0x1.53b2a6p+7f, 0x1.15adc4p+5f,
      0x1.b068fcp+5f, 0x1.c57a8p+7f, 0x1.d19218p-14f, 0x1.f33fdap-10f, 0x1.6ea252p-9f, 0x1.ffd606p-9f,
      0x1.4c6158p-48f, -0x1.0afebp-11f}}, // blend mixing run
    {0x9a4601a07bd0ed42ull,
     {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
      0.0f, 0.0f, 0.0f, 0.0f, -0x1.cp+3f, 0x1.cp+3f,
      0.0f, 0.0f, 0.0f, 0x1.47fa1p-8f, 0.0f, 0.0f,
      0x1.8cp+6f, -0x1.d49fc4p+6f, 0.0f, -0x1.a26566p+2f, -0x1.c051cap+2f, -0x1.c150dcp+9f,
      -0x1.8aea2ep+9f, -0x1.21038ap-1f, -0x1.2c911ep+6f, 0.0f, 0x1.2b7ccp-40f, 0.0f,
      0x1.2b7ccp-40f, 0x1.cp+3f, 0x1.c0a34ap-5f, 0x1p+0f, 0x1.ee924p-22f, 0x1.d844bap-10f,
      0.0f, 0.0f, 0.0f, 0.0f, 0.0f, -0x1.24395ep-37f,
      -0x1.401694p-3f, -0x1.47007p-27f, -0x1.859434p+1f, -0x1.36907ap+2f, -0x1.b270e4p+2f, -0x1.ffdc2cp+3f,
      0.0f, 0x1.2bb006p-2f, 0x1.24d288p-1f, 0x1.6d5f48p+6f, 0.0f, 0.0f,
      0.0f, -0x1.6b9122p-6f, 0.0f, -0x1.40fce6p+0f, 0.0f, -0x1.9981cap+1f,
      0.0f, -0x1.2cda4cp-3f, 0.0f, -0x1.5209ccp+2f, 0.0f, -0x1.59633p-1f,
      0.0f, 0.0f, 0.0f, -0x1.2b7c7cp-40f, 0.0f, 0.0f,
      0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
      0.0f, 0.0f, 0x1.6849b8p-47f, 0x1p+0f, 0.0f, 0.0f,
      0x1.c10768p-22f, 0x1.9e40fp-35f, 0x1.6849b8p-47f, 0x1.fffe76p-1f, 0x1.fffe76p-1f, 0x1p+0f,
      0x1.72d7d6p-38f, 0x1.88319p-56f, 0.0f, -0x1.983b92p+2f, -0x1.4a7724p+3f, 0x1.2b7c7cp-40f,
      -0x1.2b7c7cp-40f, 0x1.ad8074p-24f, 0x1.ad8074p-24f, 0.0f, 0.0f, 0.0f,
      0.0f, -0x1.2b7c7cp-40f, 0x1.a6ca72p-14f, 0x1.bdd812p-10f, 0x1.88319p-56f, -0x1.88319p-56f,
      0x1.070e98p-95f, 0.0f}}, // empty water
};
// clang-format on

static_assert(std::size(kRecorded) == std::size(regression::kCases));

// Slot names of the compared floats, for the failure messages.
const char* Part(int i) {
    if (i < 80)
        return "ResultVector";
    if (i < 93)
        return "ConstantsBlock";
    if (i < 102)
        return "BlendCarbonateState";
    return "side value";
}
int Index(int i) {
    if (i < 80)
        return i;
    if (i < 93)
        return i - 80;
    if (i < 102)
        return i - 93;
    return i - 102;
}

TEST(EngineRegression, EveryCaseKeepsItsRecordedResultsBitForBit) {
    for (std::size_t n = 0; n < std::size(regression::kCases); ++n) {
        const regression::Case& c = regression::kCases[n];
        SCOPED_TRACE(c.name);
        const regression::Snapshot s = regression::Run(c);
        for (int i = 0; i < regression::FloatCount; ++i) {
            const float expected = kRecorded[n].values[i];
            const float actual = s.values[i];
            if (std::isnan(expected)) {
                EXPECT_TRUE(std::isnan(actual)) << Part(i) << " " << Index(i);
                continue;
            }
            EXPECT_EQ(std::bit_cast<std::uint32_t>(actual), std::bit_cast<std::uint32_t>(expected))
                << Part(i) << " " << Index(i) << ": " << std::hexfloat << actual << " instead of "
                << expected;
        }
        EXPECT_EQ(s.digest, kRecorded[n].digest)
            << "the preparation pass's results, the working analysis or the side records changed";
    }
}

TEST(EngineRegression, RepeatedRunsGiveTheSameResults) {
    // Nothing of one recalculation leaks into the next: the cases in reverse order give the
    // same snapshots.
    for (std::size_t n = std::size(regression::kCases); n-- > 0;) {
        SCOPED_TRACE(regression::kCases[n].name);
        const regression::Snapshot s = regression::Run(regression::kCases[n]);
        EXPECT_EQ(s.digest, kRecorded[n].digest);
        EXPECT_EQ(std::memcmp(s.values, kRecorded[n].values, sizeof s.values), 0);
    }
}

// Every record an engine call reads or writes, as bytes.
std::vector<unsigned char> EngineRecords() {
    std::vector<unsigned char> bytes;
    // Grown first, then copied: GCC 12 takes a range insert into a growing vector for a write past
    // its old allocation (a false -Wstringop-overflow, GCC bugs 106199 and 107852).
    auto add = [&bytes](const void* data, std::size_t size) {
        const std::size_t at = bytes.size();
        bytes.resize(at + size);
        std::memcpy(bytes.data() + at, data, size);
    };
    add(&EngineResults, sizeof EngineResults);
    add(ConstantsBlock, sizeof ConstantsBlock);
    add(&BlendCarbonateState, sizeof BlendCarbonateState);
    for (const float* side :
         {&BlendBalanceResidual, &CarbonicAcidMgL, &TotalAcidity, &HydrogenIonMgL, &HydroxideMgL,
          &PreparationAlkalinity, &PreparationAcidity, &PreparationCo2Figure, &SavedCarbonicAcid,
          &TotalCyanide})
        add(side, sizeof *side);
    add(&MineralSideBlock, sizeof MineralSideBlock);
    add(OxalateSpecies, sizeof OxalateSpecies);
    add(&OxalateTotal, sizeof OxalateTotal);
    add(&WorkingAnalysis, sizeof WorkingAnalysis);
    add(&UnitSettings, sizeof UnitSettings);
    add(&EngineCopyDone, sizeof EngineCopyDone);
    add(ReactionLogK25, sizeof ReactionLogK25);
    add(ReactionEnthalpy, sizeof ReactionEnthalpy);
    return bytes;
}

TEST(EngineRegression, AFullPassRepeatedOnWhatItLeftChangesNothing) {
    // The product coupling takes the recalculation's full pass as its own first run: a second
    // full pass with the same settings must leave every record exactly as the first left it. (A
    // blend mixing run derives its pH anew in every pass; the coupling never runs in one.)
    for (const regression::Case& c : regression::kCases) {
        if (c.blendMixingRun)
            continue;
        SCOPED_TRACE(c.name);
        regression::LoadCase(c);
        UnitSettings.balancing.carbonateState = 0;
        RunChemistryEngine();
        float* w = WorkingAnalysis.values;
        SavedCarbonicAcid = CarbonicAcidMgL;
        w[IonSlot::MAlkalinity] = EngineResults[ResultSlot::BicarbonateAll];
        w[IonSlot::PAlkalinity] = EngineResults[ResultSlot::Carbonate];
        w[IonSlot::RunCorrectedCarbonate] = 1;
        w[IonSlot::RunAlkalinityForm] = 3;
        EngineResults[ResultSlot::BalancingAmount] = 0;
        RunChemistryEngine();
        const std::vector<unsigned char> first = EngineRecords();
        EngineResults[ResultSlot::BalancingAmount] = 0;
        RunChemistryEngine();
        const std::vector<unsigned char> second = EngineRecords();
        ASSERT_EQ(first.size(), second.size());
        const auto differs = std::mismatch(first.begin(), first.end(), second.begin());
        EXPECT_TRUE(differs.first == first.end())
            << "byte " << (differs.first - first.begin()) << " of the records changed";
    }
}

// ClampToFloat compares magnitudes with the two limits where log10 reaches -37 and 37; the limits
// by the logarithm, as the engine first drew them, are the reference.
float ClampByLogarithm(double x) {
    if (std::isnan(x))
        return 1e37f;
    if (x == 0.0)
        return 0.0f;
    const double l = std::log10(std::fabs(x));
    if (l <= -37.0)
        return std::copysign(1e-37f, static_cast<float>(x));
    if (l >= 37.0)
        return std::copysign(1e37f, static_cast<float>(x));
    return static_cast<float>(x);
}

TEST(ClampToFloat, LimitsAgreeWithTheLogarithmOnEveryDoubleNearThem) {
    for (double limit : {1e-37, 1e37}) {
        const auto bits = std::bit_cast<std::uint64_t>(limit);
        for (std::int64_t k = -20000; k <= 20000; ++k) {
            const double m = std::bit_cast<double>(bits + k);
            for (double x : {m, -m}) {
                ASSERT_EQ(std::bit_cast<std::uint32_t>(ClampToFloat(x)),
                          std::bit_cast<std::uint32_t>(ClampByLogarithm(x)))
                    << std::hexfloat << x;
            }
        }
    }
}

TEST(ClampToFloat, AgreesWithTheLogarithmOverTheWholeRange) {
    // Magnitudes from the smallest subnormal to the largest double in steps of about 0.1 %.
    const double infinity = std::numeric_limits<double>::infinity();
    for (double m = std::numeric_limits<double>::denorm_min(); std::isfinite(m);
         m = std::max(m * 1.001, std::nextafter(m, infinity))) {
        for (double x : {m, -m})
            ASSERT_EQ(std::bit_cast<std::uint32_t>(ClampToFloat(x)),
                      std::bit_cast<std::uint32_t>(ClampByLogarithm(x)))
                << std::hexfloat << x;
    }
}

} // namespace
