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
// C.C.P.P. (ResultVector 47) was recorded again each time its search's inputs changed, and every
// case when H2CO3 came to follow the HCO3- of every speciation iteration.
// clang-format off
const Recorded kRecorded[] = {
    {0xe2300e44bc89e657ull,
     {0x1.583586p+2f, 0x1.280a72p+2f, 0.0f, 0.0f, 0x1.34f7b4p-6f, 0x1.ca7c14p-6f,
      0x1.9p+6f, 0x1.60a3ccp+6f, 0x1.3d795p+2f, 0x1.44e7bep+0f, 0x1.a8cc88p-1f, 0x1.95ccdep+2f,
      0x1.e6ec1cp-12f, 0x1.1b3f68p+7f, 0x1.08c1b2p+3f, 0x1.de572cp-4f, 0.0f, 0.0f,
      0x1.a304b8p+0f, -0x1.2a85ep+7f, 0.0f, 0x1.b85ad2p+0f, 0x1.a7ddcp+0f, -0x1.15e88ap+10f,
      -0x1.f0c576p+9f, -0x1.b75384p-16f, -0x1.09d4a4p+5f, 0x1.5959f6p+7f, 0x1.2c0706p+7f, 0x1.3d795p+2f,
      0x1.103202p+2f, 0x1.a734ccp+2f, 0x1.9463bep+9f, 0x1.3de0eep+0f, 0x1.873c52p-13f, 0x1.188044p+9f,
      0.0f, 0.0f, 0.0f, 0.0f, 0.0f, -0x1.917426p-36f,
      -0x1.21e2cep-6f, -0x1.8f7156p-26f, -0x1.427108p-2f, -0x1.2990b2p+1f, -0x1.8253aep+1f, 0x1.62395p+4f,
      0x1.1cacep+5f, 0x1.2a5578p-11f, 0x1.8d32cp-5f, 0x1.3eddd2p+1f, 0x1.ca283p+1f, 0x1.decf8ep+0f,
      0.0f, -0x1.601b1p-5f, 0.0f, -0x1.b1b3d4p-1f, 0.0f, -0x1.11c8f2p-9f,
      0.0f, -0x1.c0e9fap-4f, 0.0f, -0x1.e9327ap-3f, 0.0f, -0x1.33cdd6p+1f,
      0.0f, 0.0f, 0.0f, 0x1.25933cp+7f, 0x1.a2dc72p+1f, 0.0f,
      0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
      0.0f, 0.0f, 0x1.763fe4p-46f, 0x1.ffe496p-1f, 0.0f, 0.0f,
      0x1.14481ep-21f, 0x1.3d0f6p-34f, 0x1.6849b8p-47f, 0x1.d00a52p-1f, 0x1.c7fc2p-1f, 0x1.ffe46p-1f,
      0x1.8eadb8p-9f, 0x1.8917eap-9f, 0x1.87f3fep-9f, -0x1.983b92p+2f, -0x1.4a7724p+3f, 0x1.2c0122p+7f,
      0x1.2a438cp+7f, 0x1.7b1be6p-27f, 0x1.2d5902p-20f, 0x1.012e28p+2f, 0x1.5d4deap+7f, 0x1.d76d1p+1f,
      0x1.a2dc72p+1f, 0x1.25933cp+7f, 0x1.74f9b2p-17f, 0x1.38a34p-6f, 0x1.8917eap-9f, 0x1.86d01p-9f,
      0x1.1e62dep-51f, 0x1.f3c22cp-15f}}, // cooling water 35 C
    {0x3d31936f5c0a03b6ull,
     {0x1.c2d852p+0f, 0x1.93c8a4p+0f, 0.0f, 0.0f, 0x1.2fea5ap-6f, 0x1.121018p-5f,
      0x1.9p+6f, 0x1.71d3fep+6f, 0x1.202d64p+1f, 0x1.5af62ep-1f, 0x1.2e8282p-2f, 0x1.da2fbp+2f,
      0x1.6395cp-18f, 0x1.2472f8p+7f, 0x1.e0a64cp+1f, 0x1.6b50ecp-7f, 0.0f, 0.0f,
      0x1.a2c9f8p+0f, -0x1.11258p+6f, 0.0f, 0x1.f2ced4p-2f, 0x1.a649cap-2f, -0x1.2ae302p+10f,
      -0x1.da0946p+9f, -0x1.03e3p-14f, -0x1.c82112p+4f, 0x1.6492p+7f, 0x1.2bfaf6p+7f, 0x1.202d64p+1f,
      0x1.e358d4p+0f, 0x1.eb994p+2f, 0x1.a59e24p+9f, 0x1.3b95d8p+0f, 0x1.d2151ep-13f, 0x1.1aea1ap+9f,
      0.0f, 0.0f, 0.0f, 0.0f, 0.0f, -0x1.1226d4p-38f,
      -0x1.41aa02p-4f, -0x1.d0df8p-26f, -0x1.efa136p-3f, -0x1.92db2ep+0f, -0x1.5f794ap+1f, 0x1.0b97e6p+3f,
      0x1.24367p+5f, 0x1.2f184ap-10f, 0x1.1da3b8p-5f, 0x1.00a948p+3f, 0x1.440e4ap+1f, 0x1.73cab8p+1f,
      0.0f, -0x1.599368p-5f, 0.0f, -0x1.e30126p+0f, 0.0f, -0x1.ca3588p-10f,
      0.0f, -0x1.01e68ap-3f, 0.0f, -0x1.c6dc22p-3f, 0.0f, -0x1.293fdap+1f,
      0.0f, 0.0f, 0.0f, 0x1.3556cap+7f, 0x1.4f603cp+2f, 0.0f,
      0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
      0.0f, 0.0f, 0x1.1d304p-49f, 0x1.ffe4p-1f, 0.0f, 0.0f,
      0x1.14481ep-21f, 0x1.3d0f6p-34f, 0x1.6849b8p-47f, 0x1.d00a52p-1f, 0x1.c7fc2p-1f, 0x1.ffe46p-1f,
      0x1.8eadb8p-9f, 0x1.8917eap-9f, 0x1.87f3fep-9f, -0x1.983b92p+2f, -0x1.4a7724p+3f, 0x1.2c0122p+7f,
      0x1.2a438cp+7f, 0x1.7b1be6p-27f, 0x1.2d5902p-20f, 0x1.012e28p+2f, 0x1.5d4deap+7f, 0x1.d76d1p+1f,
      0x1.4f603cp+2f, 0x1.3556cap+7f, 0x1.74f9b2p-17f, 0x1.38a34p-6f, 0x1.8917eap-9f, 0x1.86d01p-9f,
      0x1.1e62dep-51f, 0x1.f3c22cp-15f}}, // cooling water 5 C
    {0x70bc417620bba2a2ull,
     {0x1.2db6fep+3f, 0x1.f8904p+2f, 0.0f, 0.0f, 0x1.df758p-6f, 0x1.2a5ac4p-5f,
      0x1.9p+6f, 0x1.4d4c32p+6f, 0x1.d27a4ap+2f, 0x1.a130dep+0f, 0x1.2344a2p+0f, 0x1.6e5dbp+2f,
      0x1.432a96p-7f, 0x1.1287eep+7f, 0x1.85049cp+3f, 0x1.33e25ap-1f, 0.0f, 0.0f,
      0x1.a459d6p+0f, -0x1.012e3ap+8f, 0.0f, 0x1.36945p+1f, 0x1.2f46aep+1f, -0x1.91095ep+9f,
      -0x1.8c4e6ep+9f, -0x1.f8f702p-17f, -0x1.2a77ap+5f, 0x1.4eb93ap+7f, 0x1.2c0bd2p+7f, 0x1.d27a4ap+2f,
      0x1.ab77d4p+2f, 0x1.7fc4f6p+2f, 0x1.820c0ap+9f, 0x1.407bb8p+0f, 0x1.b7d9dep-13f, 0x1.16c9ep+9f,
      0.0f, 0.0f, 0.0f, 0.0f, 0.0f, -0x1.57ae5cp-34f,
      -0x1.e314c4p-8f, -0x1.69a268p-26f, -0x1.dba9cap-3f, -0x1.7141ecp+1f, -0x1.8b2f64p+1f, 0x1.05a33ap+5f,
      0x1.1702dp+5f, 0x1.5602fap-13f, 0x1.cadc12p-5f, 0x1.0052b4p-2f, 0x1.30f27p+2f, 0x1.8e4246p+0f,
      0.0f, -0x1.662e3ap-5f, 0.0f, -0x1.d6d074p-2f, 0.0f, -0x1.49dedep-9f,
      0.0f, -0x1.ac28bp-6f, 0.0f, -0x1.08d002p-2f, 0.0f, -0x1.3d6f8ep+1f,
      0.0f, 0.0f, 0.0f, 0x1.19bec8p+7f, 0x1.4dd252p+1f, 0.0f,
      0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
      0.0f, 0.0f, 0x1.e0596ap-44f, 0x1.ffe532p-1f, 0.0f, 0.0f,
      0x1.14481ep-21f, 0x1.3d0f6p-34f, 0x1.6849b8p-47f, 0x1.d00a52p-1f, 0x1.c7fc2p-1f, 0x1.ffe46p-1f,
      0x1.8eadb8p-9f, 0x1.8917eap-9f, 0x1.87f3fep-9f, -0x1.983b92p+2f, -0x1.4a7724p+3f, 0x1.2c0122p+7f,
      0x1.2a438cp+7f, 0x1.7b1be6p-27f, 0x1.2d5902p-20f, 0x1.012e28p+2f, 0x1.5d4deap+7f, 0x1.d76d1p+1f,
      0x1.4dd252p+1f, 0x1.19bec8p+7f, 0x1.74f9b2p-17f, 0x1.38a34p-6f, 0x1.8917eap-9f, 0x1.86d01p-9f,
      0x1.1e62dep-51f, 0x1.f3c22cp-15f}}, // cooling water 60 C
    {0xa5c91265b7c120b2ull,
     {0x1.db707p+3f, 0x1.824bdcp+3f, 0.0f, 0.0f, 0x1.23a66ap-4f, 0x1.99a332p-5f,
      0x1.9p+6f, 0x1.32b5f2p+6f, 0x1.447b42p+3f, 0x1.ee8da8p+0f, 0x1.7435acp+0f, 0x1.45e52ap+2f,
      0x1.96d8aep-3f, 0x1.03e16p+7f, 0x1.0e99cp+4f, 0x1.98b782p+1f, 0.0f, 0.0f,
      0x1.abb4c4p+0f, -0x1.bf8dd8p+8f, 0.0f, 0x1.803ac4p+1f, 0x1.79bb2ap+1f, -0x1.a09b68p+8f,
      -0x1.2bbadp+9f, -0x1.2e5b72p-17f, -0x1.52e2aep+5f, 0x1.3cdc58p+7f, 0x1.2c172ep+7f, 0x1.447b42p+3f,
      0x1.74c312p+3f, 0x1.574ae6p+2f, 0x1.6a9e6cp+9f, 0x1.43cb5ep+0f, 0x1.6099a8p-12f, 0x1.140758p+9f,
      0.0f, 0.0f, 0.0f, 0.0f, 0.0f, -0x1.2d4926p-32f,
      -0x1.b067b4p-9f, -0x1.49422p-26f, -0x1.4d6e9cp-4f, -0x1.66c94cp+1f, -0x1.1bff1ap+1f, 0x1.6cb5a2p+5f,
      0x1.0c702p+5f, 0x1.66720ep-15f, 0x1.85f19ap-7f, 0x1.f60d5ep-6f, 0x1.9724cp+2f, 0x1.69403cp+0f,
      0.0f, -0x1.6e4a98p-5f, 0.0f, -0x1.fbe296p-3f, 0.0f, -0x1.ac324ap-9f,
      0.0f, -0x1.e730d4p-10f, 0.0f, -0x1.288bb8p-2f, 0.0f, -0x1.4a2588p+1f,
      0.0f, 0.0f, 0.0f, 0x1.03a77ap+7f, 0x1.e89df8p+0f, 0.0f,
      0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
      0.0f, 0.0f, 0x1.3d9cbcp-41f, 0x1.ffe614p-1f, 0.0f, 0.0f,
      0x1.14481ep-21f, 0x1.3d0f6p-34f, 0x1.6849b8p-47f, 0x1.d00a52p-1f, 0x1.c7fc2p-1f, 0x1.ffe46p-1f,
      0x1.8eadb8p-9f, 0x1.8917eap-9f, 0x1.87f3fep-9f, -0x1.983b92p+2f, -0x1.4a7724p+3f, 0x1.2c0122p+7f,
      0x1.2a438cp+7f, 0x1.7b1be6p-27f, 0x1.2d5902p-20f, 0x1.012e28p+2f, 0x1.5d4deap+7f, 0x1.d76d1p+1f,
      0x1.e89df8p+0f, 0x1.03a77ap+7f, 0x1.74f9b2p-17f, 0x1.38a34p-6f, 0x1.8917eap-9f, 0x1.86d01p-9f,
      0x1.1e62dep-51f, 0x1.f3c22cp-15f}}, // cooling water 90 C
    {0x5e0adb980139575dull,
     {0x1.7d3524p+1f, 0x1.4c0496p+1f, 0.0f, 0.0f, 0x1.51bb06p-3f, 0x1.0d80dcp-2f,
      0x1.9cp+8f, 0x1.604e66p+8f, 0x1.141716p+4f, 0x1.8f9a22p+0f, 0x1.8c436p-1f, 0x1.a3559p+2f,
      0x1.adf3e2p-9f, 0x1.5cdee6p+6f, 0x1.cc7d52p+4f, 0x1.915fa2p-4f, 0.0f, 0.0f,
      0x1.03cfbap+8f, -0x1.b2c8fp+6f, 0.0f, 0x1.ba42d4p+0f, 0x1.991408p+0f, -0x1.2853d8p+11f,
      -0x1.b131dap+10f, -0x1.065148p-12f, -0x1.2e14fp+5f, 0x1.a95cdap+6f, 0x1.d0620ep+6f, 0x1.141716p+4f,
      0x1.cf9be8p+3f, 0x1.c593bcp+2f, 0x1.2fbe96p+15f, 0x1.00699cp+0f, 0x1.484b2ap-13f, 0x1.10939ap+15f,
      0.0f, 0.0f, 0.0f, 0.0f, 0.0f, -0x1.2ace7ap-36f,
      -0x1.365a5p-3f, -0x1.c70454p-23f, -0x1.b36de6p-2f, -0x1.e7368cp-1f, -0x1.e1289cp-1f, 0x1.9e169cp+3f,
      0x1.892516p+4f, 0x1.70c42cp-10f, 0x1.22ae0ep-4f, 0x1.f19bbep+4f, 0x1.859098p+8f, 0x1.53e1b8p+9f,
      0.0f, -0x1.dabbep-3f, 0.0f, -0x1.0a39aep+2f, 0.0f, -0x1.368654p-7f,
      0.0f, -0x1.1ea858p-3f, 0.0f, -0x1.c86386p-2f, 0.0f, -0x1.b39a1cp+3f,
      0.0f, 0.0f, 0.0f, 0x1.63664cp+6f, 0x1.12766p+0f, 0.0f,
      0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
      0.0f, 0.0f, 0x1.6849b8p-47f, 0x1.f60cf6p-1f, 0.0f, 0.0f,
      0x1.b8f8aep-21f, 0x1.bea18ep-33f, 0x1.6849b8p-47f, 0x1.824436p-1f, 0x1.377786p-1f, 0x1.f60cf6p-1f,
      0x1.38df3cp-9f, 0x1.3b1e4p-9f, 0x1.16245ap-9f, -0x1.983b92p+2f, -0x1.4a7724p+3f, 0x1.d06192p+6f,
      0x1.63664cp+6f, 0x1.69c51ap-27f, 0x1.105c92p-19f, 0x1.141716p+4f, 0x1.a95cdap+6f, 0x1.12766p+0f,
      0x1.12766p+0f, 0x1.63664cp+6f, 0x1.57a09cp-17f, 0x1.10cf16p-5f, 0x1.3b1e4p-9f, 0x1.e254eap-10f,
      0x1.5dab1ep-51f, 0x1.1db244p-11f}}, // seawater 25 C
    {0x3c16fa121d710cb2ull,
     {0x1.1c7bbep+2f, 0x1.dbbf3cp+1f, 0.0f, 0.0f, 0x1.d1e60ap-3f, 0x1.16e94ap-2f,
      0x1.9cp+8f, 0x1.642406p+8f, 0x1.9b6fb8p+4f, 0x1.8e654p+0f, 0x1.3228d4p+0f, 0x1.6d51fep+2f,
      0x1.143a9p-2f, 0x1.207e4p+6f, 0x1.571ddp+5f, 0x1.12acfcp+0f, 0.0f, 0.0f,
      0x1.060998p+8f, -0x1.ddc01p+7f, 0.0f, 0x1.0153cp+1f, 0x1.e551e4p+0f, -0x1.92b1bap+10f,
      -0x1.7c96ccp+10f, -0x1.0b928ep-13f, -0x1.6fb9cap+5f, 0x1.5fbf3cp+6f, 0x1.d05754p+6f, 0x1.9b6fb8p+4f,
      0x1.684682p+4f, 0x1.8f911ap+2f, 0x1.2343f8p+15f, 0x1.005e1ap+0f, 0x1.f2d28p-13f, 0x1.109374p+15f,
      0.0f, 0.0f, 0.0f, 0.0f, 0.0f, -0x1.c281ccp-34f,
      -0x1.22ce1ep-4f, -0x1.be8f96p-23f, -0x1.30b35ap-2f, -0x1.ff4fd2p-1f, -0x1.282b1p-1f, 0x1.3f5d48p+4f,
      0x1.687128p+4f, 0x1.38c2e6p-13f, 0x1.35e77ep-5f, 0x1.c4e9a4p-1f, 0x1.8cf6c4p+9f, 0x1.0182b4p+10f,
      0.0f, -0x1.0c677p-2f, 0.0f, -0x1.62b86cp+1f, 0.0f, -0x1.6cb532p-7f,
      0.0f, -0x1.10c906p-6f, 0.0f, -0x1.0c561cp-1f, 0.0f, -0x1.c490d8p+3f,
      0.0f, 0.0f, 0.0f, 0x1.1f3ff8p+6f, 0x1.e37c86p-2f, 0.0f,
      0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
      0.0f, 0.0f, 0x1.e0596ap-44f, 0x1.f615f2p-1f, 0.0f, 0.0f,
      0x1.b8f8aep-21f, 0x1.bea18ep-33f, 0x1.6849b8p-47f, 0x1.824436p-1f, 0x1.377786p-1f, 0x1.f60cf6p-1f,
      0x1.38df3cp-9f, 0x1.3b1e4p-9f, 0x1.16245ap-9f, -0x1.983b92p+2f, -0x1.4a7724p+3f, 0x1.d06192p+6f,
      0x1.63664cp+6f, 0x1.69c51ap-27f, 0x1.105c92p-19f, 0x1.141716p+4f, 0x1.a95cdap+6f, 0x1.12766p+0f,
      0x1.e37c86p-2f, 0x1.1f3ff8p+6f, 0x1.57a09cp-17f, 0x1.10cf16p-5f, 0x1.3b1e4p-9f, 0x1.e254eap-10f,
      0x1.5dab1ep-51f, 0x1.1db244p-11f}}, // seawater 60 C
    {0xfcfe44b2faddd13aull,
     {0x1.6d4c5p-10f, 0x1.4279f2p-10f, 0.0f, 0.0f, 0x1.081076p-13f, 0x1.d4c754p-13f,
      0x1.8p+2f, 0x1.7c3454p+2f, 0x1.37f52ep-8f, 0x1.ea5254p-9f, -0x1.cp+3f, 0x1.cp+3f,
      0x1.01b34p-27f, 0x1.7f706ap+3f, 0x1.04280cp-7f, 0x1.87237ap-10f, 0.0f, 0.0f,
      0x1.42313cp+0f, -0x1.6949d6p+6f, 0.0f, -0x1.cc7712p+1f, -0x1.fecd3cp+1f, -0x1.03693ep+10f,
      -0x1.b707e4p+9f, -0x1.c18206p-11f, -0x1.6b3e78p+5f, 0x1.d382aep+3f, 0x1.7f7aaep+3f, 0x1.37f52ep-8f,
      -0x1.642c18p-9f, 0x1.cp+3f, 0x1.04cf98p+6f, 0x1.20a286p+0f, 0x1.5702aep-13f, 0x1.66a954p+5f,
      0.0f, 0.0f, 0.0f, 0.0f, 0.0f, -0x1.3d2d3ep-35f,
      -0x1.a15a0ap-3f, -0x1.cc040ap-27f, -0x1.48bb88p+0f, -0x1.cc9c0cp+1f, -0x1.8684ccp+2f, -0x1.93626ap+3f,
      0x1.04ee9ep+2f, 0x1.af013p-3f, 0x1.09425p-3f, 0x1.6fdcdep+7f, 0x1.5331dp+4f, 0x1.5f5eb6p+9f,
      0.0f, -0x1.b7e07ep-6f, 0.0f, -0x1.9cf32ap+0f, 0.0f, -0x1.9dbf08p-5f,
      0.0f, -0x1.1beec8p-3f, 0.0f, -0x1.bc5d12p+0f, 0.0f, -0x1.e0801p-1f,
      0.0f, 0.0f, 0.0f, 0x1.605a8p+4f, 0x1.8deac4p+2f, 0.0f,
      0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
      0.0f, 0.0f, 0x1.49af52p-48f, 0x1.fffdcep-1f, 0.0f, 0.0f,
      0x1.de751p-22f, 0x1.d6cefcp-35f, 0x1.6849b8p-47f, 0x1.f04004p-1f, 0x1.ef77fap-1f, 0x1.fffdd6p-1f,
      0x1.57688p-12f, 0x1.f63b32p-13f, 0x1.56f472p-12f, -0x1.983b92p+2f, -0x1.4a7724p+3f, 0x1.7f7f8cp+3f,
      0x1.4c0104p+4f, 0x1.5f27b8p-23f, 0x1.180806p-24f, 0x1.904218p-8f, 0x1.d361p+3f, 0x1.5bada2p+2f,
      0x1.8deac4p+2f, 0x1.605a8p+4f, 0x1.59a7aep-13f, 0x1.22acd4p-10f, 0x1.f63b32p-13f, 0x1.b2cb4ap-12f,
      0x1.2576fep-51f, -0x1.6d956ep-14f}}, // soft water
    {0x2b58b82639ed8a43ull,
     {0x1.002f28p+2f, 0x1.be4114p+1f, 0.0f, 0.0f, 0x1.2a3f3p-4f, 0x1.eea888p-4f,
      0x1.ep+7f, 0x1.91c29cp+7f, 0x1.b2eea8p+1f, 0x1.4b413ap-1f, 0x1.6d355ap-1f, 0x1.7e4c44p+2f,
      0x1.9a708ep-17f, 0x1.3a4bap+8f, 0x1.6ab5f4p+2f, 0x1.e0d3b8p-7f, 0.0f, 0.0f,
      0x1.92d418p+0f, -0x1.d3b6aep+6f, 0.0f, 0x1.9e3fcep-1f, 0x1.89c7aep-1f, -0x1.1d68b8p+10f,
      -0x1.bcf51cp+9f, -0x1.228f28p-16f, -0x1.8dcd52p+4f, 0x1.7f34e2p+8f, 0x1.3ff9a6p+8f, 0x1.b2eea8p+1f,
      0x1.6c4cdp+1f, 0x1.4a754ep+2f, 0x1.5ef7fep+10f, 0x1.28e4e2p+0f, 0x1.29dbd8p-10f, 0x1.297c0ap+10f,
      0.0f, 0.0f, 0.0f, 0.0f, 0.0f, -0x1.e2ada8p-37f,
      -0x1.ddb472p-5f, -0x1.169036p-25f, -0x1.cb3a2ep-3f, -0x1.d196f6p+0f, -0x1.34e1a2p+1f, 0x1.5c262ep+6f,
      0x1.478ee4p+6f, 0x1.4bc3ap-9f, 0x1.23c7a8p-3f, 0x1.b7296ap+2f, 0x1.e25034p+0f, 0x1.b4c8a4p+2f,
      0.0f, -0x1.afc4d2p-5f, 0.0f, -0x1.a3daf8p+0f, 0.0f, -0x1.3fce04p-10f,
      0.0f, -0x1.4153f4p-3f, 0.0f, -0x1.198824p-3f, 0.0f, -0x1.f3cc5cp+1f,
      0.0f, 0.0f, 0.0f, 0x1.6b0bdap+8f, 0x1.e382ecp+4f, 0.0f,
      0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
      0.0f, 0.0f, 0x1.6849b8p-47f, 0x1.ffccd2p-1f, 0.0f, 0.0f,
      0x1.262da8p-21f, 0x1.6a2af2p-34f, 0x1.6849b8p-47f, 0x1.c363dcp-1f, 0x1.b5f086p-1f, 0x1.ffccd2p-1f,
      0x1.c53b78p-8f, 0x1.a382dep-8f, 0x1.bfbf32p-8f, -0x1.983b92p+2f, -0x1.4a7724p+3f, 0x1.3ff952p+8f,
      0x1.6b0bdap+8f, 0x1.83e3a4p-25f, 0x1.3b333p-22f, 0x1.b2eea8p+1f, 0x1.7f34e2p+8f, 0x1.e382eap+4f,
      0x1.e382ecp+4f, 0x1.6b0bdap+8f, 0x1.7d6264p-15f, 0x1.46d002p-8f, 0x1.a382dep-8f, 0x1.dbfb86p-8f,
      0x1.4cf7bap-48f, -0x1.6c2916p-12f}}, // hard water
    {0x2a148c2e59bdfc19ull,
     {0x1.843a7p+5f, 0x1.4be758p+5f, 0.0f, 0.0f, 0x1.a28488p-8f, 0x1.215586p-7f,
      0x1.4p+5f, 0x1.7e2d74p+4f, 0x1.1d02dep+6f, 0x1.24cc12p+5f, 0x1.25a292p+1f, 0x1.40c3d6p+2f,
      0x1.356296p-2f, 0x1.7b2d12p+6f, 0x1.db5e6ep+6f, 0x1.a1d1d2p+2f, 0.0f, 0.0f,
      0x1.ef6062p-1f, -0x1.4f244ep+7f, 0.0f, 0x1.9d4094p+5f, 0x1.979e98p+5f, -0x1.176fp+10f,
      -0x1.08ecb8p+10f, -0x1.2c0572p-13f, -0x1.84bebep+5f, 0x1.ce500ap+6f, 0x1.b8544cp+7f, 0x1.1d02dep+6f,
      0x1.07cc5p+6f, 0x1.a8f2f2p+2f, 0x1.8d5e14p+9f, 0x1.20b54p+0f, 0x1.a9dff6p-10f, 0x1.1a23a4p+9f,
      0.0f, 0.0f, 0.0f, 0.0f, 0.0f, -0x1.02359cp-35f,
      -0x1.099b96p-11f, -0x1.6d5808p-26f, -0x1.ad3b48p-5f, -0x1.3cced4p+0f, -0x1.43b00ep+1f, 0x1.4d156ap+6f,
      0x1.27ea06p+5f, 0x1.3fc09p-21f, 0x1.cb438ap-7f, 0x1.ab6dbep-3f, 0x1.5c4686p+3f, 0x1.91eb9p-1f,
      0.0f, -0x1.50669cp-5f, 0.0f, -0x1.0ad5eap-5f, 0.0f, -0x1.7052b2p-6f,
      0.0f, -0x1.3641ep-13f, 0.0f, -0x1.a499dp-1f, 0.0f, -0x1.1608p+1f,
      0.0f, 0.0f, 0.0f, 0x1.616afep+6f, 0x1.c50e84p-5f, 0.0f,
      0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
      0.0f, 0.0f, 0x1.090802p-45f, 0x1.ffe148p-1f, 0.0f, 0.0f,
      0x1.1043d4p-21f, 0x1.3374dcp-34f, 0x1.6849b8p-47f, 0x1.d31baap-1f, 0x1.cc1fc8p-1f, 0x1.ffe0aap-1f,
      0x1.c3e022p-9f, 0x1.20839ap-8f, 0x1.b35234p-9f, -0x1.983b92p+2f, -0x1.4a7724p+3f, 0x1.b860f2p+7f,
      0x1.c029c2p+6f, 0x1.2eba46p-32f, 0x1.7384f2p-15f, 0x1.f21204p+5f, 0x1.165126p+7f, 0x1.36bca8p-4f,
      0x1.c50e84p-5f, 0x1.616afep+6f, 0x1.29d3f6p-22f, 0x1.816f9ep-1f, 0x1.20839ap-8f, 0x1.259d32p-9f,
      0x1.4acfccp-56f, 0x1.38c46ep-10f}}, // alkaline water with P alkalinity
    {0x8f27b46f0b4ef33bull,
     {0x1.3ba01ep-17f, 0x1.12e5f6p-17f, 0.0f, 0.0f, 0x1.eb52aap-9f, 0x1.97b2b8p-8f,
      0x1.4p+4f, 0x1.2a73fep+4f, 0x1.f4e238p-17f, 0x1.1d74d2p-17f, -0x1.cp+3f, 0x1.cp+3f,
      0x1.502702p-37f, 0x1.ff7152p+0f, 0x1.a1b5f4p-16f, 0x1.1a65dcp-15f, 0.0f, 0.0f,
      0x1.dc6da6p+5f, -0x1.d47c0cp+6f, 0.0f, -0x1.766884p+0f, -0x1.ac0366p+0f, -0x1.0e9bacp+10f,
      -0x1.d2bbbep+9f, -0x1.71167ep-13f, -0x1.5f3034p+5f, 0x1.37ca2ep+1f, 0x1.283608p+0f, 0x1.f4e238p-17f,
      -0x1.ae7834p-1f, 0x1.cp+3f, 0x1.10915ap+8f, 0x1.bb303p-1f, 0x1.0b3ee4p-13f, 0x1.cdda62p+7f,
      0.0f, 0.0f, 0.0f, 0.0f, 0.0f, -0x1.89426p-17f,
      -0x1.99cb66p-3f, -0x1.19de2ap-26f, -0x1.a6e6ccp-1f, -0x1.a4d9ep+1f, -0x1.4fb9aap+2f, -0x1.ed619ep+6f,
      0x1.166ed2p+4f, 0x1.15c086p+7f, 0x1.eecc2ep+7f, 0x1.4818ap+16f, 0x1.0d7dd2p+6f, 0x1.d4d516p-6f,
      0.0f, -0x1.07e4fap-5f, 0.0f, -0x1.9af6p+0f, 0.0f, -0x1.79c85ep-7f,
      0.0f, -0x1.41063ep-3f, 0.0f, -0x1.84f6b2p-1f, 0.0f, -0x1.51ee6p+0f,
      0.0f, 0.0f, 0.0f, 0x1.1ffa7p+7f, 0x1.5de282p+6f, 0.0f,
      0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
      0.0f, 0.0f, 0x1.6849b8p-47f, 0x1.fff5e2p-1f, 0.0f, 0.0f,
      0x1.fa9604p-22f, 0x1.089858p-34f, 0x1.6849b8p-47f, 0x1.e2e9d6p-1f, 0x1.e021dap-1f, 0x1.fff5e2p-1f,
      0x1.83a6d8p-10f, 0x1.83f56ap-16f, 0x1.7c355p-10f, -0x1.983b92p+2f, -0x1.4a7724p+3f, 0x1.2835bcp+0f,
      0x1.1ffa7p+7f, 0x1.19ea9cp-16f, 0x1.71ddf4p-31f, 0x1.f4e238p-17f, 0x1.37ca2ep+1f, 0x1.5de282p+6f,
      0x1.5de282p+6f, 0x1.1ffa7p+7f, 0x1.1578cp-6f, 0x1.7fe298p-17f, 0x1.83f56ap-16f, 0x1.792d66p-9f,
      0x1.81638ap-48f, -0x1.6eb426p-10f}}, // acidic water
    {0x277077c5366f7731ull,
     {0x1.02fe6cp+4f, 0x1.c044eep+3f, 0.0f, 0.0f, 0x1.fe6b54p-7f, 0x1.9284a6p-6f,
      0x1.68p+6f, 0x1.34a898p+6f, 0x1.f89c9ep+3f, 0x1.29b68cp+2f, 0x1.5d7e6ap+0f, 0x1.77a732p+2f,
      0x1.8489eap-9f, 0x1.1a32f4p+7f, 0x1.a4d1ep+4f, 0x1.4b470ep-2f, 0.0f, 0.0f,
      0x1.84d37ap+0f, -0x1.08dea4p+7f, 0.0f, 0x1.d0ad26p+2f, 0x1.cbbbe2p+2f, -0x1.22eb0cp+10f,
      -0x1.f7dd14p+9f, -0x1.2ad7f8p-15f, -0x1.103c36p+5f, 0x1.5812a8p+7f, 0x1.4f72c2p+7f, 0x1.f89c9ep+3f,
      0x1.af2af6p+3f, 0x1.aaea42p+2f, 0x1.9aa156p+9f, 0x1.1be144p+0f, 0x1.fdbae6p-13f, 0x1.1e6b9ap+9f,
      0.0f, 0.0f, 0.0f, 0.0f, 0.0f, -0x1.31817ep-36f,
      -0x1.67b906p-8f, -0x1.912dcp-26f, -0x1.a1705ep-3f, -0x1.1ad402p+1f, -0x1.95f90ep+1f, 0x1.b9ea0cp+4f,
      0x1.293c9ep+5f, 0x1.f83c2ep-14f, 0x1.cc68p-6f, 0x1.885948p+0f, 0x1.cce61cp+1f, 0x1.a96baep-1f,
      0.0f, -0x1.5a561cp-5f, 0.0f, -0x1.4c84b2p-2f, 0.0f, -0x1.49092ep-9f,
      0.0f, -0x1.3531b2p-5f, 0.0f, -0x1.114898p-2f, 0.0f, -0x1.2915c6p+1f,
      0.0f, 0.0f, 0.0f, 0x1.1c58f6p+7f, 0x1.bb9e86p-1f, 0.0f,
      0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
      0.0f, 0.0f, 0x1.0538bcp-46f, 0x1.ffe3aep-1f, 0.0f, 0.0f,
      0x1.133a78p-21f, 0x1.3a8604p-34f, 0x1.6849b8p-47f, 0x1.d0d60cp-1f, 0x1.c9112ep-1f, 0x1.ffe388p-1f,
      0x1.adcefp-9f, 0x1.b781ecp-9f, 0x1.99ab04p-9f, -0x1.983b92p+2f, -0x1.4a7724p+3f, 0x1.4f6c38p+7f,
      0x1.21e086p+7f, 0x1.7c425p-29f, 0x1.2b35bap-18f, 0x1.c9454ap+3f, 0x1.5e4e36p+7f, 0x1.ddfeeep-1f,
      0x1.bb9e86p-1f, 0x1.1c58f6p+7f, 0x1.761a16p-19f, 0x1.366a6cp-4f, 0x1.b781ecp-9f, 0x1.7bd41cp-9f,
      0x1.3ff2a6p-53f, 0x1.8e15e2p-12f}}, // bicarbonate and carbonate
    {0xfdb84c960f8ad218ull,
     {0x1.a73e18p+3f, 0x1.67be12p+3f, 0.0f, 0.0f, 0x1.3551ep-6f, 0x1.ac928ep-6f,
      0x1.68p+6f, 0x1.2ec00ap+6f, 0x1.6e47d8p+3f, 0x1.89e18p+1f, 0x1.43e3a2p+0f, 0x1.714164p+2f,
      0x1.65b80ap-8f, 0x1.2eb2d6p+7f, 0x1.31757ap+4f, 0x1.d92b92p-2f, 0.0f, 0.0f,
      0x1.7de43ep+0f, -0x1.76ea62p+7f, 0.0f, 0x1.2f009ap+2f, 0x1.2a8472p+2f, -0x1.f9736ep+9f,
      -0x1.d75606p+9f, -0x1.9c9af6p-16f, -0x1.237f68p+5f, 0x1.71112ap+7f, 0x1.55cdf6p+7f, 0x1.6e47d8p+3f,
      0x1.403c92p+3f, 0x1.908d92p+2f, 0x1.973b9ap+9f, 0x1.199ad4p+0f, 0x1.ca130ep-13f, 0x1.22edb2p+9f,
      0.0f, 0.0f, 0.0f, 0.0f, 0.0f, -0x1.4f7b32p-35f,
      -0x1.6cfcaap-8f, -0x1.7a2722p-26f, -0x1.d627eap-3f, -0x1.4e3b1ap+1f, -0x1.a19eb4p+1f, 0x1.031ebp+5f,
      0x1.372cb2p+5f, 0x1.07ef1ep-13f, 0x1.54c1ap-5f, 0x1.33f972p-1f, 0x1.13183ap+2f, 0x1.23572cp+0f,
      0.0f, -0x1.5f4a3ep-5f, 0.0f, -0x1.64ed24p-2f, 0.0f, -0x1.6d0bbep-9f,
      0.0f, -0x1.e9d3d8p-6f, 0.0f, -0x1.1bf86p-2f, 0.0f, -0x1.316542p+1f,
      0.0f, 0.0f, 0.0f, 0x1.330dep+7f, 0x1.a2dabp+0f, 0.0f,
      0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
      0.0f, 0.0f, 0x1.7349e8p-45f, 0x1.ffe37ap-1f, 0.0f, 0.0f,
      0x1.138926p-21f, 0x1.3b4328p-34f, 0x1.6849b8p-47f, 0x1.d09a7p-1f, 0x1.c8c046p-1f, 0x1.ffe31ep-1f,
      0x1.b575a4p-9f, 0x1.b6e488p-9f, 0x1.a9c444p-9f, -0x1.983b92p+2f, -0x1.4a7724p+3f, 0x1.4ef3c2p+7f,
      0x1.3aeacep+7f, 0x1.7b8c6ep-28f, 0x1.2c2074p-19f, 0x1.f39d14p+2f, 0x1.785f2ap+7f, 0x1.ffc6fap+0f,
      0x1.a2dabp+0f, 0x1.330dep+7f, 0x1.7566c2p-18f, 0x1.375d9ep-5f, 0x1.b6e488p-9f, 0x1.9ca3fep-9f,
      0x1.3f426ap-52f, 0x1.8b51fcp-13f}}, // corrected carbonate
    {0xb28632650d9b35d3ull,
     {0x1.34e77cp+0f, 0x1.0d0b5ap+0f, 0.0f, 0.0f, 0x1.078e92p-6f, 0x1.b54cf6p-6f,
      0x1.68p+6f, 0x1.4b4fd4p+6f, 0x1.3525dp+0f, 0x1.61159ep-2f, 0x1.235b0cp-3f, 0x1.e763eap+2f,
      0x1.0a873cp-14f, 0x1.cf8594p+5f, 0x1.01d02p+1f, 0x1.6b8408p-5f, 0.0f, 0.0f,
      0x1.0f69ecp+2f, -0x1.d43beap+6f, 0.0f, 0x1.9281bap-4f, 0x1.c7a2b4p-6f, -0x1.265bd2p+10f,
      -0x1.edbd7ap+9f, -0x1.2becb8p-15f, -0x1.01b342p+5f, 0x1.1a936cp+6f, 0x1.dffc0cp+5f, 0x1.3525dp+0f,
      0x1.0cfee4p+0f, 0x1.0bdb28p+3f, 0x1.824892p+9f, 0x1.833016p+0f, 0x1.7010e8p-14f, 0x1.c9c892p+8f,
      0.0f, 0.0f, 0.0f, 0.0f, 0.0f, -0x1.ccb616p-37f,
      -0x1.34f43ap-4f, -0x1.92924ep-26f, -0x1.4c00eep-2f, -0x1.15860ap+1f, -0x1.90cdap+1f, 0x1.c2be22p+0f,
      0x1.d0003cp+3f, 0x1.4c748ap-9f, 0x1.02e9bep-5f, 0x1.3e5ca6p+2f, 0x1.940c02p+1f, 0x1.3e3bc8p+1f,
      0.0f, -0x1.543c54p-5f, 0.0f, -0x1.920bd6p+0f, 0.0f, -0x1.0560eep-9f,
      0.0f, -0x1.11c7ap-3f, 0.0f, -0x1.f163d4p-3f, 0.0f, -0x1.1df4dp+1f,
      0.0f, 0.0f, 0.0f, 0x1.e78bdcp+5f, 0x1.e3621ep+0f, 0.0f,
      0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
      0.0f, 0.0f, 0x1.6849b8p-47f, 0x1.ffe766p-1f, 0.0f, 0.0f,
      0x1.11f6f6p-21f, 0x1.377f54p-34f, 0x1.6849b8p-47f, 0x1.d1cc88p-1f, 0x1.ca5e56p-1f, 0x1.ffe766p-1f,
      0x1.40ee7ep-10f, 0x1.3a6ceap-10f, 0x1.3ce72p-10f, -0x1.983b92p+2f, -0x1.4a7724p+3f, 0x1.dffb8cp+5f,
      0x1.e78bd8p+5f, 0x1.db77cap-27f, 0x1.dc426ep-21f, 0x1.3525cep+0f, 0x1.1a936cp+6f, 0x1.e3621ep+0f,
      0x1.e3621ep+0f, 0x1.e78bdcp+5f, 0x1.d3d324p-17f, 0x1.ee27a2p-7f, 0x1.3a6ceap-10f, 0x1.3f6156p-10f,
      0x1.1ce33ap-52f, 0x1.76d76ap-18f}}, // alkalinity in mL N/30 acid
    {0x75cece74ef9c7470ull,
     {0x1.0e1094p-3f, 0x1.c3a26ep-4f, 0.0f, 0.0f, 0x1.d8cb7ap-6f, 0x1.263abcp-5f,
      0x1.68p+6f, 0x1.4c6266p+6f, 0x1.985208p-4f, 0x1.6702dep-6f, -0x1.cp+3f, 0x1.cp+3f,
      0x1.7daddcp-8f, 0x1.2e04f2p+1f, 0x1.548494p-3f, 0x1.e652eap-2f, 0.0f, 0.0f,
      0x1.92a816p+6f, -0x1.013ea8p+8f, 0.0f, -0x1.ec1a1p-3f, -0x1.2d8202p-2f, -0x1.883f3cp+9f,
      -0x1.839538p+9f, -0x1.d3e82cp-17f, -0x1.264ec8p+5f, 0x1.703d28p+1f, 0x1.8000d8p+1f, 0x1.985208p-4f,
      0x1.1d5f02p-1f, 0x1.cp+3f, 0x1.63b26cp+9f, 0x1.e68b9p+0f, 0x1.a733ccp-16f, 0x1.83477cp+8f,
      0.0f, 0.0f, 0.0f, 0.0f, 0.0f, -0x1.5580cp-34f,
      -0x1.09985ep-3f, -0x1.5a218p-26f, -0x1.1138c2p-2f, -0x1.828c1p+1f, -0x1.9f4446p+1f, -0x1.4c14a4p+1f,
      0x1.318264p-1f, 0x1.96ee46p-12f, 0x1.9b1d4p-9f, 0x1.b26e54p-4f, 0x1.12e2ecp+2f, 0x1.9f47bap+0f,
      0.0f, -0x1.5b016p-5f, 0.0f, -0x1.487508p+0f, 0.0f, -0x1.1a1b58p-9f,
      0.0f, -0x1.3bd944p-5f, 0.0f, -0x1.fd325cp-3f, 0.0f, -0x1.27f73cp+1f,
      0.0f, 0.0f, 0.0f, 0x1.fa15bcp+0f, 0x1.d10d2ep-5f, 0.0f,
      0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
      0.0f, 0.0f, 0x1.e0596ap-44f, 0x1.ffea0cp-1f, 0.0f, 0.0f,
      0x1.10fcf2p-21f, 0x1.352be8p-34f, 0x1.6849b8p-47f, 0x1.d28c94p-1f, 0x1.cb6064p-1f, 0x1.ffe9dep-1f,
      0x1.f5f536p-15f, 0x1.f6f35p-15f, 0x1.f3cf48p-15f, -0x1.983b92p+2f, -0x1.4a7724p+3f, 0x1.7fe9d2p+1f,
      0x1.7b1e5ap+1f, 0x1.dab41p-27f, 0x1.db393p-21f, 0x1.ee3916p-5f, 0x1.bd9576p+1f, 0x1.7d9de8p-4f,
      0x1.d10d2ep-5f, 0x1.fa15bcp+0f, 0x1.d31aep-17f, 0x1.ed1d34p-7f, 0x1.f6f35p-15f, 0x1.f0ab4p-15f,
      0x1.c558fap-57f, 0x1.46a928p-22f}}, // alkalinity in epm
    {0x32f97ee2c9787c78ull,
     {0x1.661062p+2f, 0x1.37dc58p+2f, 0.0f, 0.0f, 0x1.f9a218p-7f, 0x1.a374e2p-6f,
      0x1.68p+6f, 0x1.419406p+6f, 0x1.6bed72p+2f, 0x1.aeed84p+0f, 0x1.ac7606p-1f, 0x1.a1af4ap+2f,
      0x1.fda86ap-13f, 0x1.18dfd4p+7f, 0x1.2f7f1cp+3f, 0x1.6bb938p-4f, 0.0f, 0.0f,
      0x1.b228c6p+0f, -0x1.d42812p+6f, 0.0f, 0x1.266482p+1f, 0x1.1ccb48p+1f, -0x1.2af872p+10f,
      -0x1.f63a2cp+9f, -0x1.46f388p-15f, -0x1.06ae9p+5f, 0x1.56752cp+7f, 0x1.2c051p+7f, 0x1.6bed72p+2f,
      0x1.35284ep+2f, 0x1.bfe448p+2f, 0x1.9f2c9cp+9f, 0x1.2869aep+0f, 0x1.5330a2p-13f, 0x1.19a238p+9f,
      0.0f, 0.0f, 0.0f, 0.0f, 0.0f, -0x1.ce38d8p-37f,
      -0x1.1e5efep-6f, -0x1.9bcbbep-26f, -0x1.35fb38p-2f, -0x1.160b9cp+1f, -0x1.9661eep+1f, 0x1.22bff6p+4f,
      0x1.1a0a38p+5f, 0x1.25a8b8p-11f, 0x1.2758eap-5f, 0x1.17cc78p+2f, 0x1.aab514p+1f, 0x1.82c098p+0f,
      0.0f, -0x1.59dbc6p-5f, 0.0f, -0x1.af9f04p-1f, 0.0f, -0x1.2dade8p-9f,
      0.0f, -0x1.bf0804p-4f, 0.0f, -0x1.05d4f4p-2f, 0.0f, -0x1.28864cp+1f,
      0.0f, 0.0f, 0.0f, 0x1.201668p+7f, 0x1.2524b2p+1f, 0.0f,
      0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
      0.0f, 0.0f, 0x1.6849b8p-47f, 0x1.ffe3bep-1f, 0.0f, 0.0f,
      0x1.13559p-21f, 0x1.3ac71cp-34f, 0x1.6849b8p-47f, 0x1.d0c182p-1f, 0x1.c8f552p-1f, 0x1.ffe3bep-1f,
      0x1.8a014p-9f, 0x1.891d1p-9f, 0x1.814c04p-9f, -0x1.983b92p+2f, -0x1.4a7724p+3f, 0x1.2c04c2p+7f,
      0x1.20166ap+7f, 0x1.ddaab6p-28f, 0x1.dc9582p-20f, 0x1.6bed72p+2f, 0x1.56752cp+7f, 0x1.2524b2p+1f,
      0x1.2524b2p+1f, 0x1.201668p+7f, 0x1.d5efcep-18f, 0x1.ee6ffp-6f, 0x1.891d1p-9f, 0x1.797af6p-9f,
      0x1.679e9ep-52f, 0x1.06fa68p-13f}}, // alkalinity in French degrees
    {0x57145ea6bd9b24f8ull,
     {0x1.354882p+4f, 0x1.f6967ep+3f, 0.0f, 0.0f, 0x1.05828ep-4f, 0x1.6f4d3p-5f,
      0x1.68p+6f, 0x1.118584p+6f, 0x1.b3b68ap+3f, 0x1.63923ap+1f, 0x1.99055ap+0f, 0x1.404a2p+2f,
      0x1.a92ac6p-2f, 0x1.ce2b2cp+6f, 0x1.6b5ca4p+4f, 0x1.433b04p+2f, 0.0f, 0.0f,
      0x1.d6cdecp+0f, -0x1.bf8d8p+8f, 0.0f, 0x1.18c858p+2f, 0x1.1527eap+2f, -0x1.a91e74p+8f,
      -0x1.303c42p+9f, -0x1.5d4d3cp-17f, -0x1.5eb568p+5f, 0x1.19c03ep+7f, 0x1.1e9ad4p+7f, 0x1.b3b68ap+3f,
      0x1.067ba4p+4f, 0x1.605bf4p+2f, 0x1.73f44p+9f, 0x1.319d74p+0f, 0x1.bbdd82p-12f, 0x1.0efc5ep+9f,
      0.0f, 0.0f, 0.0f, 0.0f, 0.0f, -0x1.2c9edcp-32f,
      -0x1.289b56p-9f, -0x1.445dacp-26f, -0x1.b1ff32p-5f, -0x1.21105ap+1f, -0x1.89649ep+0f, 0x1.57c642p+5f,
      0x1.ea41cp+4f, 0x1.1d66a4p-16f, 0x1.d44586p-8f, 0x1.3cc064p-6f, 0x1.a874eap+2f, 0x1.26b2bap+0f,
      0.0f, -0x1.6a576ap-5f, 0.0f, -0x1.66c94p-3f, 0.0f, -0x1.fd72cap-9f,
      0.0f, -0x1.8454d4p-11f, 0.0f, -0x1.47a88cp-2f, 0.0f, -0x1.425952p+1f,
      0.0f, 0.0f, 0.0f, 0x1.c111f4p+6f, 0x1.19bdf8p+0f, 0.0f,
      0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
      0.0f, 0.0f, 0x1.3d9cbcp-41f, 0x1.ffe59ap-1f, 0.0f, 0.0f,
      0x1.133a32p-21f, 0x1.3a855ap-34f, 0x1.6849b8p-47f, 0x1.d0d642p-1f, 0x1.c91176p-1f, 0x1.ffe406p-1f,
      0x1.78207p-9f, 0x1.774a14p-9f, 0x1.6fcc1ap-9f, -0x1.983b92p+2f, -0x1.4a7724p+3f, 0x1.1e6af6p+7f,
      0x1.12fb64p+7f, 0x1.dd9564p-28f, 0x1.dc786cp-20f, 0x1.5bffb8p+2f, 0x1.46e31cp+7f, 0x1.17da5p+1f,
      0x1.19bdf8p+0f, 0x1.c111f4p+6f, 0x1.d5dbd4p-18f, 0x1.ee52dp-6f, 0x1.774a14p-9f, 0x1.684e2p-9f,
      0x1.571ef8p-52f, 0x1.f77732p-14f}}, // alkalinity in German degrees
    {0x868dd3cbad75a53dull,
     {0x1.b4916p+0f, 0x1.753ae8p+0f, 0x1.6ace3ep-3f, 0x1.941c14p+4f, 0x1.da7b82p-7f, 0x1.480c5cp-6f,
      0x1.4p+6f, 0x1.1aded6p+6f, 0x1.80bc94p+0f, 0x1.bf231p-2f, 0x1.459c54p-2f, 0x1.bdb2dcp+2f,
      0x1.97d5fep-14f, 0x1.d0033ep+6f, 0x1.40d9a8p+1f, 0x1.0b9d8ap-4f, 0x1.4p+2f, 0x1.6e0456p-14f,
      0x1.c67d5cp+0f, -0x1.13ce12p+7f, 0x1.350682p-9f, 0x1.33b6a4p-2f, 0x1.d32ae6p-3f, -0x1.083d42p+10f,
      -0x1.ef5db4p+9f, 0x1.dec84ap-14f, -0x1.11f9d8p+5f, 0x1.1ae008p+7f, 0x1.da4b88p+6f, 0x1.80bc94p+0f,
      0x1.513914p+0f, 0x1.bf14dcp+2f, 0x1.678f28p+9f, 0x1.411ffp+0f, 0x1.189a36p-12f, 0x1.0d7c5ep+9f,
      0.0f, 0.0f, 0.0f, 0x1.a1254p-3f, 0x1.1bba9ep-7f, -0x1.026a88p-35f,
      -0x1.4d832cp-5f, -0x1.d01dfcp-39f, -0x1.825b44p-5f, -0x1.436df2p-1f, -0x1.d51ceep+1f, 0x1.395456p+3f,
      0x1.d63c7ap+4f, 0x1.b4ffa6p-10f, 0x1.8cc2ep-4f, 0x1.38733cp-2f, 0x1.753f7p+2f, 0x1.b5d09ep-4f,
      0x1.19972ap+9f, 0x1.bc5482p-13f, 0.0f, -0x1.276b6cp-2f, 0x1.08edeap-1f, -0x1.4b0e4cp-10f,
      0x1.48ad5ap-1f, -0x1.3e72ap-10f, 0.0f, -0x1.204ee4p-2f, 0x1.de134cp-11f, -0x1.10cdbap+0f,
      0.0f, 0.0f, 0.0f, 0x1.fa3cd2p+6f, 0x1.a53974p+2f, 0.0f,
      0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
      0.0f, 0.0f, 0x1.090802p-45f, 0x1.ffe618p-1f, 0.0f, 0.0f,
      0x1.10778p-21f, 0x1.33ef42p-34f, 0x1.6849b8p-47f, 0x1.d2f3a6p-1f, 0x1.cbea54p-1f, 0x1.ffe5ep-1f,
      0x1.46b84ap-9f, 0x1.36c67cp-9f, 0x1.4480f4p-9f, -0x1.983b92p+2f, -0x1.4a7724p+3f, 0x1.da618ep+6f,
      0x1.02256ap+7f, 0x1.d92bb8p-26f, 0x1.dbc76ep-22f, 0x1.16cac2p+0f, 0x1.1cb798p+7f, 0x1.e93f5ap+2f,
      0x1.a53974p+2f, 0x1.fa3cd2p+6f, 0x1.d1891ep-16f, 0x1.eda028p-8f, 0x1.36c67cp-9f, 0x1.523b6ap-9f,
      0x1.16b01cp-50f, -0x1.711448p-14f}}, // zinc and phosphates
    {0x73ceb4c1738cf8e0ull,
     {0x1.27978p-2f, 0x1.01732p-2f, 0.0f, 0.0f, 0x1.08ea2ap-7f, 0x1.b7963cp-7f,
      0x1.ep+5f, 0x1.bdcd7p+5f, 0x1.3aee82p-2f, 0x1.c18a66p-4f, -0x1.ece34cp-2f, 0x1.05349ap+3f,
      0x1.b3d79ap-20f, 0x1.7de2aap+6f, 0x1.06a2f4p-1f, 0x1.81c8e8p-2f, 0.0f, 0.0f,
      0x1.ae4612p+0f, -0x1.d44deap+6f, 0.0f, -0x1.cbd2ccp-2f, -0x1.159c92p-1f, -0x1.23469ep+10f,
      -0x1.eff7eap+9f, -0x1.b861e6p-15f, -0x1.1de5dcp+5f, 0x1.d19db6p+6f, 0x1.816e36p+6f, 0x1.3aee82p-2f,
      0x1.42746p-1f, 0x1.faa44cp+2f, 0x1.213cc4p+9f, 0x1.2ac584p+0f, 0x1.19e90cp-11f, 0x1.88f43p+8f,
      0x1.b0368cp-18f, 0x1.0c332ap+2f, 0.0f, 0.0f, 0.0f, -0x1.6b0a88p-39f,
      0x1.379f9ap-3f, -0x1.66ae9cp-26f, -0x1.c0b8bap-2f, -0x1.3ff3cap+1f, -0x1.e392d6p+1f, -0x1.6ebf0ep+3f,
      0x1.a0a99cp+4f, 0x1.8b2988p-7f, 0x1.753b8ap-4f, 0x1.7a78aap+3f, 0x1.fc2dc4p+1f, 0x1.0884d4p+4f,
      0.0f, -0x1.39161ep-5f, 0.0f, -0x1.af6b72p+0f, 0.0f, -0x1.7d1c2ap-9f,
      0.0f, -0x1.3bff38p-3f, 0x1.af4d94p+3f, 0x1.01d178p+2f, 0.0f, -0x1.de0f0cp+0f,
      0.0f, 0.0f, 0.0f, 0x1.e4dcd8p+6f, 0x1.fea24p+3f, 0.0f,
      0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
      0.0f, 0.0f, 0x1.6849b8p-47f, 0x1.ffec5ep-1f, 0.0f, 0.0f,
      0x1.0b1b2ap-21f, 0x1.276578p-34f, 0x1.6849b8p-47f, 0x1.d72ef8p-1f, 0x1.d17d48p-1f, 0x1.ffec5ep-1f,
      0x1.1ddbf4p-9f, 0x1.f7014ap-10f, 0x1.1c8cf4p-9f, -0x1.983b92p+2f, -0x1.4a7724p+3f, 0x1.7ff4f4p+6f,
      0x1.e4dcd8p+6f, 0x1.267822p-24f, 0x1.764de6p-23f, 0x1.3aee82p-2f, 0x1.d19db6p+6f, 0x1.fea242p+3f,
      0x1.fea24p+3f, 0x1.e4dcd8p+6f, 0x1.21c1d8p-14f, 0x1.8465c4p-9f, 0x1.f7014ap-10f, 0x1.3d9942p-9f,
      0x1.133138p-49f, -0x1.fbf574p-13f}}, // iron, aluminium and oxalate
    {0xf92de6fa9f25657bull,
     {0x1.f75d5ep+4f, 0x1.a4e4acp+4f, 0x1.9dc97ep-3f, 0x1.1e522ep+13f, 0x1.e3c546p-5f, 0x1.2cf0bp-4f,
      0x1.2cp+7f, 0x1.ce62ep+6f, 0x1.7682f8p+4f, 0x1.2ced5ep+2f, 0x1.caa53ap+0f, 0x1.3446fcp+2f,
      0x1.164f5cp-4f, 0x1.2cd2e4p+7f, 0x1.3852b6p+5f, 0x1.8ca5cep+0f, 0x1p+3f, 0x1.90989ep-11f,
      0x1.3d7456p+1f, -0x1.9a1fc6p+7f, 0x1.98521ap-10f, 0x1.e58796p+2f, 0x1.e2529cp+2f, -0x1.9330a8p+9f,
      -0x1.8946ecp+9f, 0x1.36bd26p-10f, -0x1.0d75bcp+5f, 0x1.6ec7fep+7f, 0x1.7e00cp+7f, 0x1.7682f8p+4f,
      0x1.511c26p+4f, 0x1.55727ep+2f, 0x1.38107cp+10f, 0x1.371162p+0f, 0x1.66a3aap-12f, 0x1.f9714cp+9f,
      0x1.1895c6p+12f, 0x1.8547b8p+4f, 0x1.26d2e8p+4f, 0x1.87820cp+14f, 0x1.824bb6p+2f, 0x1.cfc5dap-38f,
      0x1.246c32p-4f, 0x1.45c708p-37f, 0x1.a8bfcp+0f, 0x1.d48232p-1f, -0x1.3ff148p+1f, 0x1.afd1e6p+5f,
      0x1.47a9a8p+5f, 0x1.4592ep-15f, 0x1.5ff7dep-5f, 0x1.4ed0bp-3f, 0x1.2091eep+2f, 0x1.2f9e8ap-16f,
      0x1.55db74p+1f, 0x1.87b556p-11f, 0.0f, -0x1.d7d2ep-4f, 0x1.072444p+0f, 0x1.3a9d06p-14f,
      0x1.459c4ep+3f, 0x1.2b81fp-4f, 0x1.a01112p+2f, 0x1.3b07a2p+0f, 0x1.64f4b6p-15f, -0x1.a6eddep+1f,
      0.0f, 0.0f, 0.0f, 0x1.2d3cap+7f, 0x1.169f6ep+0f, 0.0f,
      0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
      0.0f, 0.0f, 0x1.e0596ap-44f, 0x1.ffdp-1f, 0.0f, 0.0f,
      0x1.1f919p-21f, 0x1.590fd8p-34f, 0x1.6849b8p-47f, 0x1.c7e0fep-1f, 0x1.bc8796p-1f, 0x1.ffce58p-1f,
      0x1.fbb13ap-9f, 0x1.0074c6p-8f, 0x1.e57db6p-9f, -0x1.983b92p+2f, -0x1.4a7724p+3f, 0x1.8746d2p+7f,
      0x1.5d709ep+7f, 0x1.33419ap-28f, 0x1.8429bcp-19f, 0x1.c0a474p+3f, 0x1.a3b1aep+7f, 0x1.b4f312p+0f,
      0x1.169f6ep+0f, 0x1.2d3cap+7f, 0x1.2e26f2p-18f, 0x1.928746p-5f, 0x1.0074c6p-8f, 0x1.ca11e2p-9f,
      0x1.3b3a7ap-52f, 0x1.8b9c6ep-12f}}, // everything at 60 C
    {0xb08f9e19f7d5833bull,
     {0x1.14359ap+2f, 0x1.d2e718p+1f, 0.0f, 0.0f, 0x1.5c617ep-6f, 0x1.d9055cp-6f,
      0x1.68p+6f, 0x1.368516p+6f, 0x1.c9b3c2p+1f, 0x1.d12c26p-1f, 0x1.7f060ap-1f, 0x1.9371b2p+2f,
      0x1.12899cp-10f, 0x1.0bb794p+7f, 0x1.7db31ep+2f, 0x1.9f12a6p-3f, 0.0f, 0.0f,
      0x1.d1845p+0f, -0x1.a1f6a6p+7f, 0.0f, 0x1.298016p+0f, 0x1.18f942p+0f, -0x1.d76d2ep+9f,
      -0x1.bbf8f4p+9f, -0x1.5cd598p-16f, -0x1.262a14p+5f, 0x1.466a68p+7f, 0x1.180c7ep+7f, 0x1.c9b3c2p+1f,
      0x1.978796p+1f, 0x1.9adb26p+2f, 0x1.900cacp+9f, 0x1.318188p+0f, 0x1.d145d6p-13f, 0x1.15a87ap+9f,
      0.0f, 0.0f, 0.0f, 0.0f, 0.0f, -0x1.ace5c6p-35f,
      -0x1.0de2c2p-6f, -0x1.723dbp-26f, -0x1.875a3cp-2f, -0x1.75a7bp+1f, -0x1.b5252cp+1f, 0x1.6652dp+4f,
      0x1.0d4f56p+5f, 0x1.0227a4p-11f, 0x1.0525e2p-4f, 0x1.d9b464p-1f, 0x1.19a21ep+2f, 0x1.35428ep+1f,
      0.0f, -0x1.602a8ap-5f, 0.0f, -0x1.957bp-1f, 0.0f, -0x1.5e7f3ap-9f,
      0.0f, -0x1.7cbde6p-4f, 0.0f, -0x1.15d2d2p-2f, 0.0f, -0x1.32a5f6p+1f,
      0.0f, 0.0f, 0.0f, 0x1.198396p+7f, 0x1.199f9ep+2f, 0.0f,
      0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
      0.0f, 0.0f, 0x1.015fe2p-44f, 0x1.ffe44ep-1f, 0.0f, 0.0f,
      0x1.1354c4p-21f, 0x1.3ac532p-34f, 0x1.6849b8p-47f, 0x1.d0c21cp-1f, 0x1.c8f624p-1f, 0x1.ffe3dap-1f,
      0x1.79acfp-9f, 0x1.6ee1a6p-9f, 0x1.75be3ep-9f, -0x1.983b92p+2f, -0x1.4a7724p+3f, 0x1.180086p+7f,
      0x1.2279c6p+7f, 0x1.2bf59cp-26f, 0x1.7b7606p-21f, 0x1.1bd694p+1f, 0x1.4c4ae4p+7f, 0x1.651e32p+2f,
      0x1.199f9ep+2f, 0x1.198396p+7f, 0x1.271bd8p-16f, 0x1.89ae46p-7f, 0x1.6ee1a6p-9f, 0x1.7c9ad6p-9f,
      0x1.a583fcp-51f, -0x1.7b83a4p-16f}}, // keeping alkalinity
    {0x5cffa3e837515adfull,
     {0x1.c293a4p-3f, 0x1.85ee74p-3f, 0.0f, 0.0f, 0x1.08580cp-6f, 0x1.a0e978p-6f,
      0x1.68p+6f, 0x1.44bec4p+6f, 0x1.b3e694p-3f, 0x1.ee867p-5f, -0x1.31dc4p-1f, 0x1.fa6c8p+2f,
      0x1.26fb38p-21f, 0x1.170af2p+7f, 0x1.6b84b4p-2f, 0x1.167466p-8f, 0.0f, 0.0f,
      0x1.d15682p+0f, -0x1.08dep+7f, 0.0f, -0x1.6cb42p-2f, -0x1.b5459ep-2f, -0x1.223ea2p+10f,
      -0x1.f60d48p+9f, -0x1.1756f8p-15f, -0x1.0b8418p+5f, 0x1.54397cp+7f, 0x1.17bd7ap+7f, 0x1.b3e694p-3f,
      0x1.5e9bbp-3f, 0x1.bca3bp+2f, 0x1.9dd9fep+9f, 0x1.301e1p+0f, 0x1.d5ad7ap-10f, 0x1.35bc02p+9f,
      0.0f, 0.0f, 0.0f, 0.0f, 0.0f, -0x1.45de4p-34f,
      -0x1.5fe278p-3f, -0x1.93118cp-26f, -0x1.96071cp-2f, -0x1.2e34ccp+1f, -0x1.9f3c2ap+1f, -0x1.3110dp+5f,
      0x1.70c6bap+5f, 0x1.b8be58p-6f, 0x1.e70e4ep-3f, 0x1.5d95bp+4f, 0x1.d98588p+1f, 0x1.d44b56p+5f,
      0.0f, -0x1.5b858p-5f, 0.0f, -0x1.bf7f3ap+0f, 0.0f, -0x1.2e7d1cp-9f,
      0.0f, -0x1.55662p-3f, 0.0f, -0x1.04f4dcp-2f, 0.0f, -0x1.2b53e4p+1f,
      0.0f, 0.0f, 0.0f, 0x1.e93a8ap+7f, 0x1.047da4p+6f, 0.0f,
      0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
      0.0f, 0.0f, 0x1.0538bcp-46f, 0x1.ffe1a8p-1f, 0.0f, 0.0f,
      0x1.136ba8p-21f, 0x1.3afc38p-34f, 0x1.6849b8p-47f, 0x1.d0b0c6p-1f, 0x1.c8de9ap-1f, 0x1.ffe2a8p-1f,
      0x1.bd17eep-9f, 0x1.6ea252p-9f, 0x1.b9ebcap-9f, -0x1.983b92p+2f, -0x1.4a7724p+3f, 0x1.17d032p+7f,
      0x1.8abb06p+7f, 0x1.d93922p-24f, 0x1.e13764p-24f, 0x1.716b2ep-2f, 0x1.53b2a6p+7f, 0x1.1fd778p+5f,
      0x1.047da4p+6f, 0x1.e93a8ap+7f, 0x1.d19218p-14f, 0x1.f33fcep-10f, 0x1.6ea252p-9f, 0x1.029aa2p-8f,
      0x1.4c6158p-48f, -0x1.207ba8p-11f}}, // blend mixing run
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
