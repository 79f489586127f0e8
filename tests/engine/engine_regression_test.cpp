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

// One row of the table below. The digest comes first because the rows are brace-initialised in
// member order, while regression::Snapshot has its floats first and its digest last. The two types
// therefore can't be compared as whole objects, and the tests compare the two members one at a
// time. Swapping the members here means swapping them in every row.
struct Recorded {
    // Compared as a whole with Snapshot::digest. It is an FNV-1a hash taken over a sequence of
    // records, so a mismatch says that some byte of them changed but not which one. Changing the
    // order or number of the Mix calls in regression::Run changes it as well, even when the engine
    // leaves the same bits.
    std::uint64_t digest;
    // In the order in which regression::Run writes Snapshot::values: 80 floats of EngineResults,
    // 13 of ConstantsBlock, 9 of BlendCarbonateState and 8 side values, 110 in all. A row with too
    // many numbers does not compile, but one with too few does: the rest become 0.0f, and such a
    // row would then fail in its last places.
    float values[regression::FloatCount];
};

// A NaN has no literal that a row could hold, so a recorded one is written by this name. The
// comparison treats it as "some NaN", not as these exact bits. The attribute keeps the build free
// of warnings when no row needs the name.
[[maybe_unused]] constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
// Stands for a recorded infinity, which has no hexadecimal literal either. It gets no special
// treatment in the comparison: an infinity has one bit pattern for each sign, so a row would write
// kInf or -kInf and the bits would have to match.
[[maybe_unused]] constexpr float kInf = std::numeric_limits<float>::infinity();

// Recorded from the engine before its speed work (one run of each case, identical in the Debug
// sanitizer build and the Release build), so that refactors keep every result identical. The
// C.C.P.P. (ResultVector 47) was recorded again each time its search's inputs changed, and every
// case when H2CO3 came to follow the HCO3- of every speciation iteration, and again when a typed
// water came to be read at its own temperature with its hydrogen ions counted in its alkalinity,
// and when it came to be shown per litre, as the D.I.C. is (the potential per kilogram of water
// times the litre's water in kg: 0.99944 of it in the cooling water, 0.96493 in the seawater).
// The soft water's Langelier, Ryznar and Puckorius (ResultVector 10, 11 and 31) were recorded again
// when a saturation pH search whose estimates pass the pH without carbonate alkalinity came to
// close on the saturation equation's root: -3.2263, 13.2526 and 13.9320 instead of the marks.
// clang-format off
const Recorded kRecorded[] = {
    {0xee9a58075f744892ull,
     {0x1.5835d8p+2f, 0x1.280ab8p+2f, 0.0f, 0.0f, 0x1.34f7aep-6f, 0x1.ca7c0cp-6f,
      0x1.9p+6f, 0x1.60a3c8p+6f, 0x1.3d79ap+2f, 0x1.44e812p+0f, 0x1.a8cc86p-1f, 0x1.95ccdep+2f,
      0x1.e6ec14p-12f, 0x1.1b3fbp+7f, 0x1.08c1f2p+3f, 0x1.de572ep-4f, 0.0f, 0.0f,
      0x1.a3044cp+0f, -0x1.2a85ep+7f, 0.0f, 0x1.b85b5cp+0f, 0x1.a7de4ap+0f, -0x1.15e88cp+10f,
      -0x1.f0c57ap+9f, -0x1.b75388p-16f, -0x1.09d4a4p+5f, 0x1.595a5p+7f, 0x1.2c074ep+7f, 0x1.3d79ap+2f,
      0x1.103242p+2f, 0x1.a734c2p+2f, 0x1.9463cap+9f, 0x1.3de0ccp+0f, 0x1.873cb4p-13f, 0x1.18805ap+9f,
      0.0f, 0.0f, 0.0f, 0.0f, 0.0f, -0x1.917426p-36f,
      -0x1.21e286p-6f, -0x1.8f715ap-26f, -0x1.42710ap-2f, -0x1.2990b4p+1f, -0x1.8253aep+1f, 0x1.a9cadp+4f,
      0x1.1cad2ap+5f, 0x1.2a5544p-11f, 0x1.8d32fap-5f, 0x1.3ede24p+1f, 0x1.ca283cp+1f, 0x1.decf9cp+0f,
      0.0f, -0x1.601b12p-5f, 0.0f, -0x1.b1b392p-1f, 0.0f, -0x1.11c8f6p-9f,
      0.0f, -0x1.c0e9fap-4f, 0.0f, -0x1.e93284p-3f, 0.0f, -0x1.33cddap+1f,
      0.0f, 0.0f, 0.0f, 0x1.259388p+7f, 0x1.a2dcdep+1f, 0.0f,
      0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
      0.0f, 0.0f, 0x1.763fe4p-46f, 0x1.ffe496p-1f, 0.0f, 0.0f,
      0x1.2f7d1cp-21f, 0x1.7c72cp-34f, 0x1.763fe4p-46f, 0x1.cf92e4p-1f, 0x1.c77792p-1f, 0x1.ffe496p-1f,
      0x1.8d324cp-9f, 0x1.891f9ep-9f, 0x1.84e5a8p-9f, -0x1.95ae28p+2f, -0x1.47fde8p+3f, 0x1.2c0704p+7f,
      0x1.259388p+7f, 0x1.7b7d92p-27f, 0x1.3961b4p-19f, 0x1.3d799ep+2f, 0x1.595a5p+7f, 0x1.a2dcdep+1f,
      0x1.a2dcdep+1f, 0x1.259388p+7f, 0x1.7559c8p-17f, 0x1.451f5cp-5f, 0x1.891f9ep-9f, 0x1.80abb2p-9f,
      0x1.af3bccp-51f, 0x1.8cfed6p-14f}}, // cooling water 35 C
    {0x47698b6e9c9341dcull,
     {0x1.c2d8bep+0f, 0x1.93c904p+0f, 0.0f, 0.0f, 0x1.2fea56p-6f, 0x1.121014p-5f,
      0x1.9p+6f, 0x1.71d3fcp+6f, 0x1.202daap+1f, 0x1.5af684p-1f, 0x1.2e828p-2f, 0x1.da2fbp+2f,
      0x1.6395bcp-18f, 0x1.24734p+7f, 0x1.e0a6cp+1f, 0x1.6b50ecp-7f, 0.0f, 0.0f,
      0x1.a2c99p+0f, -0x1.11258p+6f, 0.0f, 0x1.f2cfecp-2f, 0x1.a64ae2p-2f, -0x1.2ae304p+10f,
      -0x1.da094ap+9f, -0x1.03e302p-14f, -0x1.c82114p+4f, 0x1.649258p+7f, 0x1.2bfb3ep+7f, 0x1.202daap+1f,
      0x1.e35948p+0f, 0x1.eb9936p+2f, 0x1.a59e32p+9f, 0x1.3b95b8p+0f, 0x1.d21592p-13f, 0x1.1aea3p+9f,
      0.0f, 0.0f, 0.0f, 0.0f, 0.0f, -0x1.1226d4p-38f,
      -0x1.41a9bcp-4f, -0x1.d0df84p-26f, -0x1.efa138p-3f, -0x1.92db2ep+0f, -0x1.5f794cp+1f, 0x1.2b1586p+3f,
      0x1.2436b8p+5f, 0x1.2f17fep-10f, 0x1.1da3dcp-5f, 0x1.00a938p+3f, 0x1.440e4ep+1f, 0x1.73cacp+1f,
      0.0f, -0x1.59936ap-5f, 0.0f, -0x1.e30108p+0f, 0.0f, -0x1.ca358ep-10f,
      0.0f, -0x1.01e68ap-3f, 0.0f, -0x1.c6dc2ap-3f, 0.0f, -0x1.293fep+1f,
      0.0f, 0.0f, 0.0f, 0x1.355718p+7f, 0x1.4f608ep+2f, 0.0f,
      0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
      0.0f, 0.0f, 0x1.1d304p-49f, 0x1.ffe4p-1f, 0.0f, 0.0f,
      0x1.92b816p-22f, 0x1.7c32c4p-35f, 0x1.1d304p-49f, 0x1.d0e768p-1f, 0x1.c8f5c6p-1f, 0x1.ffe4p-1f,
      0x1.92fa0cp-9f, 0x1.890fcep-9f, 0x1.8f31ap-9f, -0x1.a0eab6p+2f, -0x1.5176cap+3f, 0x1.2bfaf2p+7f,
      0x1.355718p+7f, 0x1.7a679ep-27f, 0x1.dc0c5ep-23f, 0x1.202daap+1f, 0x1.649258p+7f, 0x1.4f608ep+2f,
      0x1.4f608ep+2f, 0x1.355718p+7f, 0x1.744854p-17f, 0x1.ede22ap-9f, 0x1.890fcep-9f, 0x1.955374p-9f,
      0x1.b95b4ep-53f, -0x1.2e20fcp-16f}}, // cooling water 5 C
    {0xced34f40b4cc5d8dull,
     {0x1.2db748p+3f, 0x1.f890bcp+2f, 0.0f, 0.0f, 0x1.df7574p-6f, 0x1.2a5abcp-5f,
      0x1.9p+6f, 0x1.4d4c2ap+6f, 0x1.d27acp+2f, 0x1.a13154p+0f, 0x1.2344ap+0f, 0x1.6e5dbp+2f,
      0x1.432a8ep-7f, 0x1.12883ap+7f, 0x1.8504fep+3f, 0x1.33e25cp-1f, 0.0f, 0.0f,
      0x1.a45964p+0f, -0x1.012e3ap+8f, 0.0f, 0x1.3694bp+1f, 0x1.2f470ep+1f, -0x1.910962p+9f,
      -0x1.8c4e72p+9f, -0x1.f8f706p-17f, -0x1.2a77a2p+5f, 0x1.4eb996p+7f, 0x1.2c0c1ap+7f, 0x1.d27acp+2f,
      0x1.ab7836p+2f, 0x1.7fc4eap+2f, 0x1.820c16p+9f, 0x1.407b92p+0f, 0x1.b7da48p-13f, 0x1.16c9f8p+9f,
      0.0f, 0.0f, 0.0f, 0.0f, 0.0f, -0x1.57ae5cp-34f,
      -0x1.e31442p-8f, -0x1.69a26cp-26f, -0x1.dba9cap-3f, -0x1.7141eep+1f, -0x1.8b2f66p+1f, 0x1.4069c2p+5f,
      0x1.17031cp+5f, 0x1.5602bcp-13f, 0x1.cadc5cp-5f, 0x1.0052f8p-2f, 0x1.30f27cp+2f, 0x1.8e4256p+0f,
      0.0f, -0x1.662e3cp-5f, 0.0f, -0x1.d6d01p-2f, 0.0f, -0x1.49deep-9f,
      0.0f, -0x1.ac28bp-6f, 0.0f, -0x1.08d00cp-2f, 0.0f, -0x1.3d6f92p+1f,
      0.0f, 0.0f, 0.0f, 0x1.19bf16p+7f, 0x1.4dd2aep+1f, 0.0f,
      0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
      0.0f, 0.0f, 0x1.e0596ap-44f, 0x1.ffe532p-1f, 0.0f, 0.0f,
      0x1.5dc9dcp-21f, 0x1.0b55cep-33f, 0x1.e0596ap-44f, 0x1.ce565ep-1f, 0x1.c61fc8p-1f, 0x1.ffe532p-1f,
      0x1.88f5a4p-9f, 0x1.8925eep-9f, 0x1.7d28bcp-9f, -0x1.91e32ap+2f, -0x1.436b24p+3f, 0x1.2c0bd6p+7f,
      0x1.19bf16p+7f, 0x1.7c816p-27f, 0x1.936aa6p-17f, 0x1.d27acp+2f, 0x1.4eb996p+7f, 0x1.4dd2aep+1f,
      0x1.4dd2aep+1f, 0x1.19bf16p+7f, 0x1.765962p-17f, 0x1.a287d6p-3f, 0x1.8925eep-9f, 0x1.712b8ap-9f,
      0x1.72b56ap-50f, 0x1.729234p-13f}}, // cooling water 60 C
    {0xfdbc04b7b9f1ce14ull,
     {0x1.db70eep+3f, 0x1.824c42p+3f, 0.0f, 0.0f, 0x1.23a65ep-4f, 0x1.99a322p-5f,
      0x1.9p+6f, 0x1.32b5e2p+6f, 0x1.447b9cp+3f, 0x1.ee8e48p+0f, 0x1.7435acp+0f, 0x1.45e52ap+2f,
      0x1.96d894p-3f, 0x1.03e1bp+7f, 0x1.0e9a0ap+4f, 0x1.98b784p+1f, 0.0f, 0.0f,
      0x1.abb44p+0f, -0x1.bf8dd8p+8f, 0.0f, 0x1.803b48p+1f, 0x1.79bbacp+1f, -0x1.a09b6ep+8f,
      -0x1.2bbad4p+9f, -0x1.2e5b74p-17f, -0x1.52e2aep+5f, 0x1.3cdcb8p+7f, 0x1.2c1776p+7f, 0x1.447b9cp+3f,
      0x1.74c35ep+3f, 0x1.574adap+2f, 0x1.6a9e74p+9f, 0x1.43cb32p+0f, 0x1.6099e4p-12f, 0x1.140772p+9f,
      0.0f, 0.0f, 0.0f, 0.0f, 0.0f, -0x1.2d4926p-32f,
      -0x1.b0672cp-9f, -0x1.494222p-26f, -0x1.4d6e8ep-4f, -0x1.66c94cp+1f, -0x1.1bff1ap+1f, 0x1.c3e5dep+5f,
      0x1.0c7072p+5f, 0x1.66720ep-15f, 0x1.85f222p-7f, 0x1.f60dc8p-6f, 0x1.9724d4p+2f, 0x1.69404cp+0f,
      0.0f, -0x1.6e4a9ap-5f, 0.0f, -0x1.fbe208p-3f, 0.0f, -0x1.ac324cp-9f,
      0.0f, -0x1.e730d4p-10f, 0.0f, -0x1.288bcap-2f, 0.0f, -0x1.4a258cp+1f,
      0.0f, 0.0f, 0.0f, 0x1.03a7ccp+7f, 0x1.e89e94p+0f, 0.0f,
      0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
      0.0f, 0.0f, 0x1.3d9cbcp-41f, 0x1.ffe614p-1f, 0.0f, 0.0f,
      0x1.93853cp-21f, 0x1.7a094ep-33f, 0x1.3d9cbcp-41f, 0x1.ccb2f6p-1f, 0x1.c463b6p-1f, 0x1.ffe614p-1f,
      0x1.7ba43cp-9f, 0x1.8934dap-9f, 0x1.6eb728p-9f, -0x1.8e1e32p+2f, -0x1.3ecee6p+3f, 0x1.2c1738p+7f,
      0x1.03a7ccp+7f, 0x1.7ddbc8p-27f, 0x1.0bc4a4p-14f, 0x1.447b9cp+3f, 0x1.3cdcb8p+7f, 0x1.e89e94p+0f,
      0x1.e89e94p+0f, 0x1.03a7ccp+7f, 0x1.77ae2ep-17f, 0x1.15ccd2p+0f, 0x1.8934dap-9f, 0x1.543978p-9f,
      0x1.372636p-49f, 0x1.1fed14p-12f}}, // cooling water 90 C
    {0x3611543a88c37ab6ull,
     {0x1.7d35b8p+1f, 0x1.4c0516p+1f, 0.0f, 0.0f, 0x1.51bb04p-3f, 0x1.0d80dcp-2f,
      0x1.9cp+8f, 0x1.604e64p+8f, 0x1.141782p+4f, 0x1.8f9abep+0f, 0x1.8c436p-1f, 0x1.a3559p+2f,
      0x1.adf3e2p-9f, 0x1.5cdf6ep+6f, 0x1.cc7e06p+4f, 0x1.915fa2p-4f, 0.0f, 0.0f,
      0x1.03cf54p+8f, -0x1.b2c8fp+6f, 0.0f, 0x1.ba43d8p+0f, 0x1.99150cp+0f, -0x1.2853d8p+11f,
      -0x1.b131dap+10f, -0x1.065148p-12f, -0x1.2e14fp+5f, 0x1.a95d8p+6f, 0x1.d06294p+6f, 0x1.141782p+4f,
      0x1.cf9c9ap+3f, 0x1.c593acp+2f, 0x1.2fbe96p+15f, 0x1.00699cp+0f, 0x1.484ba6p-13f, 0x1.10939ap+15f,
      0.0f, 0.0f, 0.0f, 0.0f, 0.0f, -0x1.2ace7ap-36f,
      -0x1.3659e2p-3f, -0x1.c70454p-23f, -0x1.b36de6p-2f, -0x1.e7368cp-1f, -0x1.e1289cp-1f, 0x1.15c1f8p+5f,
      0x1.8925bp+4f, 0x1.70c3ccp-10f, 0x1.22ae3ep-4f, 0x1.f19c9cp+4f, 0x1.859098p+8f, 0x1.53e1b8p+9f,
      0.0f, -0x1.dabbep-3f, 0.0f, -0x1.0a399p+2f, 0.0f, -0x1.368654p-7f,
      0.0f, -0x1.1ea858p-3f, 0.0f, -0x1.c86388p-2f, 0.0f, -0x1.b39a1cp+3f,
      0.0f, 0.0f, 0.0f, 0x1.6366d6p+6f, 0x1.1276cap+0f, 0.0f,
      0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
      0.0f, 0.0f, 0x1.6849b8p-47f, 0x1.f60cf6p-1f, 0.0f, 0.0f,
      0x1.b8f8aep-21f, 0x1.bea18ep-33f, 0x1.6849b8p-47f, 0x1.824436p-1f, 0x1.377786p-1f, 0x1.f60cf6p-1f,
      0x1.38dfb8p-9f, 0x1.3b1ebcp-9f, 0x1.1624c8p-9f, -0x1.983b92p+2f, -0x1.4a7724p+3f, 0x1.d06248p+6f,
      0x1.6366d6p+6f, 0x1.69c51ap-27f, 0x1.105c92p-19f, 0x1.141782p+4f, 0x1.a95d8p+6f, 0x1.1276cap+0f,
      0x1.1276cap+0f, 0x1.6366d6p+6f, 0x1.57a09cp-17f, 0x1.10cf16p-5f, 0x1.3b1ebcp-9f, 0x1.e255a6p-10f,
      0x1.5daba8p-51f, 0x1.1db2b8p-11f}}, // seawater 25 C
    {0x5299591d226e0052ull,
     {0x1.1c7c4cp+2f, 0x1.dbc028p+1f, 0.0f, 0.0f, 0x1.d1e608p-3f, 0x1.16e94ap-2f,
      0x1.9cp+8f, 0x1.642404p+8f, 0x1.9b7086p+4f, 0x1.8e6608p+0f, 0x1.3228d4p+0f, 0x1.6d51fep+2f,
      0x1.143a8ep-2f, 0x1.207edp+6f, 0x1.571e7ap+5f, 0x1.12acfcp+0f, 0.0f, 0.0f,
      0x1.060916p+8f, -0x1.ddc01p+7f, 0.0f, 0x1.015468p+1f, 0x1.e55332p+0f, -0x1.92b1bap+10f,
      -0x1.7c96cep+10f, -0x1.0b928ep-13f, -0x1.6fb9cap+5f, 0x1.5fbfecp+6f, 0x1.d057dcp+6f, 0x1.9b7086p+4f,
      0x1.68472ep+4f, 0x1.8f9106p+2f, 0x1.2343f8p+15f, 0x1.005e18p+0f, 0x1.f2d344p-13f, 0x1.109374p+15f,
      0.0f, 0.0f, 0.0f, 0.0f, 0.0f, -0x1.c281ccp-34f,
      -0x1.22cd92p-4f, -0x1.be8f96p-23f, -0x1.30b35ap-2f, -0x1.ff4fd2p-1f, -0x1.282b1p-1f, 0x1.ab543ap+5f,
      0x1.6871dcp+4f, 0x1.38c2e6p-13f, 0x1.35e80ap-5f, 0x1.c4ea76p-1f, 0x1.8cf6c6p+9f, 0x1.0182b6p+10f,
      0.0f, -0x1.0c677p-2f, 0.0f, -0x1.62b82ap+1f, 0.0f, -0x1.6cb532p-7f,
      0.0f, -0x1.10c906p-6f, 0.0f, -0x1.0c561ep-1f, 0.0f, -0x1.c490d8p+3f,
      0.0f, 0.0f, 0.0f, 0x1.1f408ap+6f, 0x1.e37d78p-2f, 0.0f,
      0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
      0.0f, 0.0f, 0x1.e0596ap-44f, 0x1.f615f2p-1f, 0.0f, 0.0f,
      0x1.1edab6p-20f, 0x1.8ff48cp-32f, 0x1.e0596ap-44f, 0x1.7cbc2cp-1f, 0x1.2f6c38p-1f, 0x1.f615f2p-1f,
      0x1.312d54p-9f, 0x1.3b1796p-9f, 0x1.fe03c4p-10f, -0x1.91e32ap+2f, -0x1.436b24p+3f, 0x1.d057cp+6f,
      0x1.1f408ap+6f, 0x1.6f069ap-27f, 0x1.74c68ap-16f, 0x1.9b7086p+4f, 0x1.5fbfecp+6f, 0x1.e37d7cp-2f,
      0x1.e37d78p-2f, 0x1.1f408ap+6f, 0x1.5c9ea2p-17f, 0x1.756346p-2f, 0x1.3b1796p-9f, 0x1.85d85ap-10f,
      0x1.d60a7ap-50f, 0x1.ac56bep-11f}}, // seawater 60 C
    {0xd1e78f10270620b5ull,
     {0x1.6d8b58p-10f, 0x1.42b196p-10f, 0.0f, 0.0f, 0x1.080f9p-13f, 0x1.d4c5bcp-13f,
      0x1.8p+2f, 0x1.7c3428p+2f, 0x1.382bdcp-8f, 0x1.eaa89ep-9f, -0x1.9cf6f8p+1f, 0x1.a81516p+3f,
      0x1.01b2d2p-27f, 0x1.7fb378p+3f, 0x1.0455a6p-7f, 0x1.8723ap-10f, 0.0f, 0.0f,
      0x1.41f8eep+0f, -0x1.6949d6p+6f, 0.0f, -0x1.cc784p+1f, -0x1.fece8ap+1f, -0x1.0369a4p+10f,
      -0x1.b70892p+9f, -0x1.c1830cp-11f, -0x1.6b3ebep+5f, 0x1.d3d46ep+3f, 0x1.7fbd8cp+3f, 0x1.382bdcp-8f,
      -0x1.63d132p-9f, 0x1.bdd2f8p+3f, 0x1.04d6c6p+6f, 0x1.208c0ep+0f, 0x1.573e68p-13f, 0x1.66c674p+5f,
      0.0f, 0.0f, 0.0f, 0.0f, 0.0f, -0x1.3d2d6ap-35f,
      -0x1.a15966p-3f, -0x1.cc059p-27f, -0x1.48bbe8p+0f, -0x1.cc9c4ep+1f, -0x1.868518p+2f, -0x1.9cc6f4p+3f,
      0x1.051c36p+2f, 0x1.aeb608p-3f, 0x1.09376ap-3f, 0x1.6f9fc6p+7f, 0x1.53331p+4f, 0x1.5f612ep+9f,
      0.0f, -0x1.b7e17cp-6f, 0.0f, -0x1.9cf39cp+0f, 0.0f, -0x1.9dc05ep-5f,
      0.0f, -0x1.1beedap-3f, 0.0f, -0x1.bc5e78p+0f, 0.0f, -0x1.e08206p-1f,
      0.0f, 0.0f, 0.0f, 0x1.60980ap+4f, 0x1.8e3032p+2f, 0.0f,
      0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
      0.0f, 0.0f, 0x1.49af52p-48f, 0x1.fffdcep-1f, 0.0f, 0.0f,
      0x1.a25caap-22f, 0x1.770ae2p-35f, 0x1.49af52p-48f, 0x1.f07b6ap-1f, 0x1.efb708p-1f, 0x1.fffdcep-1f,
      0x1.64ede6p-12f, 0x1.f68c2cp-13f, 0x1.648428p-12f, -0x1.9befd2p+2f, -0x1.4d995cp+3f, 0x1.7fbd6p+3f,
      0x1.609808p+4f, 0x1.5efdb6p-23f, 0x1.001e2ep-25f, 0x1.382bdcp-8f, 0x1.d3d46ep+3f, 0x1.8e303p+2f,
      0x1.8e3032p+2f, 0x1.60980ap+4f, 0x1.597e54p-13f, 0x1.09da4cp-11f, 0x1.f68c2cp-13f, 0x1.cdc23cp-12f,
      0x1.75907ep-52f, -0x1.a35614p-14f}}, // soft water
    {0x6d646e9b780dd91dull,
     {0x1.002fa2p+2f, 0x1.be41e8p+1f, 0.0f, 0.0f, 0x1.2a3f24p-4f, 0x1.eea876p-4f,
      0x1.ep+7f, 0x1.91c29p+7f, 0x1.b2ef7cp+1f, 0x1.4b41e8p-1f, 0x1.6d3556p-1f, 0x1.7e4c44p+2f,
      0x1.9a7084p-17f, 0x1.3a4c42p+8f, 0x1.6ab6a4p+2f, 0x1.e0d3bap-7f, 0.0f, 0.0f,
      0x1.92d348p+0f, -0x1.d3b6aep+6f, 0.0f, 0x1.9e40eap-1f, 0x1.89c8c8p-1f, -0x1.1d68bep+10f,
      -0x1.bcf528p+9f, -0x1.228f2ep-16f, -0x1.8dcd54p+4f, 0x1.7f35a6p+8f, 0x1.3ffa3ap+8f, 0x1.b2ef7cp+1f,
      0x1.6c4d82p+1f, 0x1.4a753ap+2f, 0x1.5ef818p+10f, 0x1.28e49ep+0f, 0x1.29dc7p-10f, 0x1.297c4p+10f,
      0.0f, 0.0f, 0.0f, 0.0f, 0.0f, -0x1.e2adaap-37f,
      -0x1.ddb398p-5f, -0x1.16903ep-25f, -0x1.cb3a32p-3f, -0x1.d196f8p+0f, -0x1.34e1a4p+1f, 0x1.4faep+6f,
      0x1.478f8cp+6f, 0x1.4bc2f6p-9f, 0x1.23c7f6p-3f, 0x1.b72932p+2f, 0x1.e25054p+0f, 0x1.b4c8c6p+2f,
      0.0f, -0x1.afc4dap-5f, 0.0f, -0x1.a3dabep+0f, 0.0f, -0x1.3fce1p-10f,
      0.0f, -0x1.4153f4p-3f, 0.0f, -0x1.19883p-3f, 0.0f, -0x1.f3cc72p+1f,
      0.0f, 0.0f, 0.0f, 0x1.6b0c94p+8f, 0x1.e383e4p+4f, 0.0f,
      0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
      0.0f, 0.0f, 0x1.6849b8p-47f, 0x1.ffccd2p-1f, 0.0f, 0.0f,
      0x1.262daap-21f, 0x1.6a2af6p-34f, 0x1.6849b8p-47f, 0x1.c363dap-1f, 0x1.b5f086p-1f, 0x1.ffccd2p-1f,
      0x1.c53c5ep-8f, 0x1.a383b6p-8f, 0x1.bfc018p-8f, -0x1.983b92p+2f, -0x1.4a7724p+3f, 0x1.3ff9f6p+8f,
      0x1.6b0c94p+8f, 0x1.83e3a6p-25f, 0x1.3b3332p-22f, 0x1.b2ef7ep+1f, 0x1.7f35a6p+8f, 0x1.e383e2p+4f,
      0x1.e383e4p+4f, 0x1.6b0c94p+8f, 0x1.7d6266p-15f, 0x1.46d004p-8f, 0x1.a383b6p-8f, 0x1.dbfc7cp-8f,
      0x1.4cf868p-48f, -0x1.6c2a16p-12f}}, // hard water
    {0xc2c921c8f4ddf54eull,
     {0x1.843a72p+5f, 0x1.4be758p+5f, 0.0f, 0.0f, 0x1.a28488p-8f, 0x1.215584p-7f,
      0x1.4p+5f, 0x1.7e2d72p+4f, 0x1.1d02ep+6f, 0x1.24cc14p+5f, 0x1.25a292p+1f, 0x1.40c3d6p+2f,
      0x1.356296p-2f, 0x1.7b2d14p+6f, 0x1.db5e7p+6f, 0x1.a1d1d2p+2f, 0.0f, 0.0f,
      0x1.ef606p-1f, -0x1.4f244ep+7f, 0.0f, 0x1.9d4096p+5f, 0x1.979e98p+5f, -0x1.176fp+10f,
      -0x1.08ecb8p+10f, -0x1.2c0572p-13f, -0x1.84bebep+5f, 0x1.ce500ep+6f, 0x1.b8544ep+7f, 0x1.1d02ep+6f,
      0x1.07cc52p+6f, 0x1.a8f2f2p+2f, 0x1.8d5e14p+9f, 0x1.20b54p+0f, 0x1.a9dff8p-10f, 0x1.1a23a4p+9f,
      0.0f, 0.0f, 0.0f, 0.0f, 0.0f, -0x1.02359cp-35f,
      -0x1.099b94p-11f, -0x1.6d5808p-26f, -0x1.ad3b48p-5f, -0x1.3cced4p+0f, -0x1.43b00ep+1f, 0x1.8503cp+6f,
      0x1.27ea08p+5f, 0x1.3fc09p-21f, 0x1.cb438ep-7f, 0x1.ab6dc2p-3f, 0x1.5c4686p+3f, 0x1.91eb9p-1f,
      0.0f, -0x1.50669cp-5f, 0.0f, -0x1.0ad5eap-5f, 0.0f, -0x1.7052b2p-6f,
      0.0f, -0x1.3641ep-13f, 0.0f, -0x1.a499d2p-1f, 0.0f, -0x1.1608p+1f,
      0.0f, 0.0f, 0.0f, 0x1.616bp+6f, 0x1.c50e86p-5f, 0.0f,
      0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
      0.0f, 0.0f, 0x1.090802p-45f, 0x1.ffe148p-1f, 0.0f, 0.0f,
      0x1.34f4acp-21f, 0x1.8d6afap-34f, 0x1.090802p-45f, 0x1.d2704ap-1f, 0x1.cb62e4p-1f, 0x1.ffe148p-1f,
      0x1.9a3a8ap-9f, 0x1.207b08p-8f, 0x1.94406p-9f, -0x1.94cd3p+2f, -0x1.46fb98p+3f, 0x1.b853dcp+7f,
      0x1.616bp+6f, 0x1.2f298p-32f, 0x1.11bbcp-13f, 0x1.1d02ep+6f, 0x1.ce500cp+6f, 0x1.c50e86p-5f,
      0x1.c50e86p-5f, 0x1.616bp+6f, 0x1.2a4164p-22f, 0x1.1bfcb4p+1f, 0x1.207b08p-8f, 0x1.cf1562p-10f,
      0x1.16a148p-55f, 0x1.5a6ddap-10f}}, // alkaline water with P alkalinity
    {0x75c9029f05f87a7bull,
     {0x1.c5ea7ep-17f, 0x1.8b5824p-17f, 0.0f, 0.0f, 0x1.eaf88ap-9f, 0x1.9765aep-8f,
      0x1.4p+4f, 0x1.2a651cp+4f, 0x1.685676p-16f, 0x1.9ad7aep-17f, -0x1.cp+3f, 0x1.cp+3f,
      0x1.50064ap-37f, 0x1.6ff76ep+1f, 0x1.2c80b8p-15f, 0x1.1a6a96p-15f, 0.0f, 0.0f,
      0x1.4b1904p+5f, -0x1.d47974p+6f, 0.0f, -0x1.76aecp+0f, -0x1.ac5356p+0f, -0x1.0eb12ap+10f,
      -0x1.d2e31p+9f, -0x1.71996p-13f, -0x1.5f47c2p+5f, 0x1.c0a53ap+1f, 0x1.ff3edcp+0f, 0x1.685676p-16f,
      -0x1.ae7e7p-1f, 0x1.cp+3f, 0x1.1147f8p+8f, 0x1.b7df18p-1f, 0x1.5cee4ep-13f, 0x1.0e61a4p+8f,
      0.0f, 0.0f, 0.0f, 0.0f, 0.0f, -0x1.894cb6p-17f,
      -0x1.99e714p-3f, -0x1.1a0adep-26f, -0x1.a71f0ep-1f, -0x1.a4e662p+1f, -0x1.4fc60ap+2f, -0x1.45f2c8p+7f,
      0x1.909ee8p+4f, 0x1.8214p+6f, 0x1.9d12a6p+7f, 0x1.c9150ep+15f, 0x1.0da9acp+6f, 0x1.d5c61cp-6f,
      0.0f, -0x1.08026ep-5f, 0.0f, -0x1.9b1366p+0f, 0.0f, -0x1.7ab25p-7f,
      0.0f, -0x1.410b06p-3f, 0.0f, -0x1.8541b6p-1f, 0.0f, -0x1.523678p+0f,
      0.0f, 0.0f, 0.0f, 0x1.9d9de2p+7f, 0x1.f76d7ep+6f, 0.0f,
      0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
      0.0f, 0.0f, 0x1.6849b8p-47f, 0x1.fff478p-1f, 0.0f, 0.0f,
      0x1.faa76cp-22f, 0x1.08ab14p-34f, 0x1.6849b8p-47f, 0x1.e2e20ap-1f, 0x1.e0187ep-1f, 0x1.fff478p-1f,
      0x1.15eacap-9f, 0x1.54fbe6p-15f, 0x1.118796p-9f, -0x1.983b92p+2f, -0x1.4a7724p+3f, 0x1.045824p+1f,
      0x1.9d9de2p+7f, 0x1.19ef28p-16f, 0x1.71e424p-31f, 0x1.685674p-16f, 0x1.c0a538p+1f, 0x1.f76d8p+6f,
      0x1.f76d7ep+6f, 0x1.9d9de2p+7f, 0x1.157d3ap-6f, 0x1.7fe904p-17f, 0x1.54fbe6p-15f, 0x1.0edd9ep-8f,
      0x1.52cacap-47f, -0x1.07d08cp-9f}}, // acidic water
    {0xeef576128b2e6dc5ull,
     {0x1.02fe7ap+4f, 0x1.c04506p+3f, 0.0f, 0.0f, 0x1.fe6b52p-7f, 0x1.9284a4p-6f,
      0x1.68p+6f, 0x1.34a898p+6f, 0x1.f89cbap+3f, 0x1.29b69ep+2f, 0x1.5d7e6ap+0f, 0x1.77a732p+2f,
      0x1.8489e8p-9f, 0x1.1a3304p+7f, 0x1.a4d1f6p+4f, 0x1.4b470ep-2f, 0.0f, 0.0f,
      0x1.84d362p+0f, -0x1.08dea4p+7f, 0.0f, 0x1.d0ad42p+2f, 0x1.cbbcp+2f, -0x1.22eb0ep+10f,
      -0x1.f7dd14p+9f, -0x1.2ad7f8p-15f, -0x1.103c36p+5f, 0x1.5812bcp+7f, 0x1.4f72d4p+7f, 0x1.f89cbap+3f,
      0x1.af2b0ep+3f, 0x1.aaea4p+2f, 0x1.9aa15ap+9f, 0x1.1be13ep+0f, 0x1.fdbbp-13f, 0x1.1e6bap+9f,
      0.0f, 0.0f, 0.0f, 0.0f, 0.0f, -0x1.31818p-36f,
      -0x1.67b8f2p-8f, -0x1.912dcp-26f, -0x1.a1705ep-3f, -0x1.1ad402p+1f, -0x1.95f90ep+1f, 0x1.561378p+5f,
      0x1.293caep+5f, 0x1.f83c1cp-14f, 0x1.cc6814p-6f, 0x1.885968p+0f, 0x1.cce62p+1f, 0x1.a96bbp-1f,
      0.0f, -0x1.5a561cp-5f, 0.0f, -0x1.4c84ap-2f, 0.0f, -0x1.49092ep-9f,
      0.0f, -0x1.3531b2p-5f, 0.0f, -0x1.11489ap-2f, 0.0f, -0x1.2915c6p+1f,
      0.0f, 0.0f, 0.0f, 0x1.1c5906p+7f, 0x1.bb9eap-1f, 0.0f,
      0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
      0.0f, 0.0f, 0x1.0538bcp-46f, 0x1.ffe3aep-1f, 0.0f, 0.0f,
      0x1.21d50ap-21f, 0x1.5a594ep-34f, 0x1.0538bcp-46f, 0x1.d0a42cp-1f, 0x1.c8dbc4p-1f, 0x1.ffe3aep-1f,
      0x1.ac36dap-9f, 0x1.b78a22p-9f, 0x1.960fcp-9f, -0x1.96d1d4p+2f, -0x1.492672p+3f, 0x1.4f727ep+7f,
      0x1.1c5906p+7f, 0x1.7c6b22p-29f, 0x1.b21304p-18f, 0x1.f89cb8p+3f, 0x1.5812bap+7f, 0x1.bb9eap-1f,
      0x1.bb9eap-1f, 0x1.1c5906p+7f, 0x1.76423ep-19f, 0x1.c254bcp-4f, 0x1.b78a22p-9f, 0x1.74955ep-9f,
      0x1.8b22cp-53f, 0x1.ba7f58p-12f}}, // bicarbonate and carbonate
    {0x5ae7fbff26b5edb0ull,
     {0x1.a74ae4p+3f, 0x1.67c8f4p+3f, 0.0f, 0.0f, 0x1.3550e6p-6f, 0x1.ac913p-6f,
      0x1.68p+6f, 0x1.2ebf14p+6f, 0x1.6e536cp+3f, 0x1.89ef2cp+1f, 0x1.45e67ap+0f, 0x1.703ff8p+2f,
      0x1.65b6ccp-8f, 0x1.2ebd22p+7f, 0x1.317f2p+4f, 0x1.d92ba8p-2f, 0.0f, 0.0f,
      0x1.7dd75ap+0f, -0x1.76ea64p+7f, 0.0f, 0x1.2f0bdcp+2f, 0x1.2a8faep+2f, -0x1.f973fap+9f,
      -0x1.d75694p+9f, -0x1.9c9b5ep-16f, -0x1.237f82p+5f, 0x1.711db8p+7f, 0x1.55d974p+7f, 0x1.6e536cp+3f,
      0x1.40463ap+3f, 0x1.8f8ac6p+2f, 0x1.973d42p+9f, 0x1.19969ap+0f, 0x1.ca212ap-13f, 0x1.22f10ep+9f,
      0.0f, 0.0f, 0.0f, 0.0f, 0.0f, -0x1.4f7b44p-35f,
      -0x1.6cf07cp-8f, -0x1.7a27a2p-26f, -0x1.d627d4p-3f, -0x1.4e3b3p+1f, -0x1.a19ed8p+1f, 0x1.5ad87cp+5f,
      0x1.37373ep+5f, 0x1.07e922p-13f, 0x1.54c948p-5f, 0x1.34075ep-1f, 0x1.131996p+2f, 0x1.2358cp+0f,
      0.0f, -0x1.5f4a96p-5f, 0.0f, -0x1.64e266p-2f, 0.0f, -0x1.6d0c58p-9f,
      0.0f, -0x1.e9d3e8p-6f, 0.0f, -0x1.1bf9a2p-2f, 0.0f, -0x1.3165e8p+1f,
      0.0f, 0.0f, 0.0f, 0x1.33185cp+7f, 0x1.a2e8f6p+0f, 0.0f,
      0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
      0.0f, 0.0f, 0x1.7349e8p-45f, 0x1.ffe378p-1f, 0.0f, 0.0f,
      0x1.41c58ep-21f, 0x1.b4ecbcp-34f, 0x1.7349e8p-45f, 0x1.cfa86cp-1f, 0x1.c7b538p-1f, 0x1.ffe37ap-1f,
      0x1.ba0a7cp-9f, 0x1.bfd172p-9f, 0x1.a90deep-9f, -0x1.9409e4p+2f, -0x1.460cbap+3f, 0x1.55c38cp+7f,
      0x1.3304b6p+7f, 0x1.7c528cp-28f, 0x1.35ffdcp-17f, 0x1.6e3db6p+3f, 0x1.71062ep+7f, 0x1.a2ce36p+0f,
      0x1.a2e8f6p+0f, 0x1.33185cp+7f, 0x1.7629aap-18f, 0x1.419baap-3f, 0x1.bfd172p-9f, 0x1.924a6ap-9f,
      0x1.31ec3p-51f, 0x1.3a4366p-12f}}, // corrected carbonate
    {0xe5e0438cb4de022aull,
     {0x1.34e86cp+0f, 0x1.0d0c2cp+0f, 0.0f, 0.0f, 0x1.078e8cp-6f, 0x1.b54cecp-6f,
      0x1.68p+6f, 0x1.4b4fdp+6f, 0x1.3526c2p+0f, 0x1.6116b8p-2f, 0x1.235b04p-3f, 0x1.e763eap+2f,
      0x1.0a8738p-14f, 0x1.cf8704p+5f, 0x1.01d0eap+1f, 0x1.6b8408p-5f, 0.0f, 0.0f,
      0x1.0f6914p+2f, -0x1.d43beap+6f, 0.0f, 0x1.9288ep-4f, 0x1.c7bf2cp-6f, -0x1.265bd6p+10f,
      -0x1.edbd7ep+9f, -0x1.2becbcp-15f, -0x1.01b342p+5f, 0x1.1a944cp+6f, 0x1.dffd76p+5f, 0x1.3526c2p+0f,
      0x1.0cffaep+0f, 0x1.0bdb18p+3f, 0x1.8248a2p+9f, 0x1.832fd8p+0f, 0x1.701204p-14f, 0x1.c9c8cep+8f,
      0.0f, 0.0f, 0.0f, 0.0f, 0.0f, -0x1.ccb618p-37f,
      -0x1.34f374p-4f, -0x1.929254p-26f, -0x1.4c00fp-2f, -0x1.15860ap+1f, -0x1.90cda2p+1f, 0x1.4d90cp+1f,
      0x1.d001acp+3f, 0x1.4c73dap-9f, 0x1.02ea18p-5f, 0x1.3e5d2p+2f, 0x1.940c0ep+1f, 0x1.3e3bd6p+1f,
      0.0f, -0x1.543c58p-5f, 0.0f, -0x1.920b9ep+0f, 0.0f, -0x1.0560f2p-9f,
      0.0f, -0x1.11c7ap-3f, 0.0f, -0x1.f163ep-3f, 0.0f, -0x1.1df4d6p+1f,
      0.0f, 0.0f, 0.0f, 0x1.e78d5ep+5f, 0x1.e3639ep+0f, 0.0f,
      0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
      0.0f, 0.0f, 0x1.6849b8p-47f, 0x1.ffe766p-1f, 0.0f, 0.0f,
      0x1.11f6f6p-21f, 0x1.377f56p-34f, 0x1.6849b8p-47f, 0x1.d1cc86p-1f, 0x1.ca5e56p-1f, 0x1.ffe766p-1f,
      0x1.40ef7ep-10f, 0x1.3a6de4p-10f, 0x1.3ce81cp-10f, -0x1.983b92p+2f, -0x1.4a7724p+3f, 0x1.dffd0ap+5f,
      0x1.e78d5cp+5f, 0x1.db77cap-27f, 0x1.dc426ep-21f, 0x1.3526c2p+0f, 0x1.1a944ap+6f, 0x1.e3639cp+0f,
      0x1.e3639ep+0f, 0x1.e78d5ep+5f, 0x1.d3d324p-17f, 0x1.ee27a4p-7f, 0x1.3a6de4p-10f, 0x1.3f6254p-10f,
      0x1.1ce41ep-52f, 0x1.76d8e2p-18f}}, // alkalinity in mL N/30 acid
    {0x9410e37d62eb7afaull,
     {0x1.0e25cap-3f, 0x1.c3c5e8p-4f, 0.0f, 0.0f, 0x1.d8cb6ap-6f, 0x1.263ab2p-5f,
      0x1.68p+6f, 0x1.4c625ap+6f, 0x1.98721ep-4f, 0x1.671f2p-6f, -0x1.cp+3f, 0x1.cp+3f,
      0x1.7dadccp-8f, 0x1.2e1cb8p+1f, 0x1.549f56p-3f, 0x1.e652eap-2f, 0.0f, 0.0f,
      0x1.92886ap+6f, -0x1.013ea8p+8f, 0.0f, -0x1.ec1448p-3f, -0x1.2d7f2p-2f, -0x1.883f4p+9f,
      -0x1.83953cp+9f, -0x1.d3e83p-17f, -0x1.264ec8p+5f, 0x1.705a22p+1f, 0x1.801796p+1f, 0x1.98721ep-4f,
      0x1.1d625cp-1f, 0x1.cp+3f, 0x1.63b278p+9f, 0x1.e68b2ap+0f, 0x1.a73832p-16f, 0x1.8347bap+8f,
      0.0f, 0.0f, 0.0f, 0.0f, 0.0f, -0x1.5580cp-34f,
      -0x1.09957p-3f, -0x1.5a2184p-26f, -0x1.1138c2p-2f, -0x1.828c12p+1f, -0x1.9f4448p+1f, -0x1.324708p+1f,
      0x1.319a6ep-1f, 0x1.96ee46p-12f, 0x1.9b2a44p-9f, 0x1.b26f2p-4f, 0x1.12e2fap+2f, 0x1.9f47dp+0f,
      0.0f, -0x1.5b0162p-5f, 0.0f, -0x1.487496p+0f, 0.0f, -0x1.1a1b5cp-9f,
      0.0f, -0x1.3bd946p-5f, 0.0f, -0x1.fd3272p-3f, 0.0f, -0x1.27f742p+1f,
      0.0f, 0.0f, 0.0f, 0x1.fa471cp+0f, 0x1.d131c8p-5f, 0.0f,
      0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
      0.0f, 0.0f, 0x1.e0596ap-44f, 0x1.ffea0cp-1f, 0.0f, 0.0f,
      0x1.5a6eb8p-21f, 0x1.05f9fcp-33f, 0x1.e0596ap-44f, 0x1.d058ccp-1f, 0x1.c8d596p-1f, 0x1.ffea0cp-1f,
      0x1.7c24fp-15f, 0x1.f7324ap-15f, 0x1.a1697ep-15f, -0x1.91e32ap+2f, -0x1.436b24p+3f, 0x1.8019e6p+1f,
      0x1.fa472p+0f, 0x1.dcf46cp-27f, 0x1.3e8e58p-17f, 0x1.98721ep-4f, 0x1.705a22p+1f, 0x1.d131c8p-5f,
      0x1.d131c8p-5f, 0x1.fa471cp+0f, 0x1.d55202p-17f, 0x1.4a8c76p-3f, 0x1.f7324ap-15f, 0x1.4ba0b4p-15f,
      0x1.2684e4p-55f, 0x1.1f4722p-19f}}, // alkalinity in epm
    {0xfb0b7b9954a6185cull,
     {0x1.661098p+2f, 0x1.37dc86p+2f, 0.0f, 0.0f, 0x1.f9a214p-7f, 0x1.a374dep-6f,
      0x1.68p+6f, 0x1.419404p+6f, 0x1.6bedaap+2f, 0x1.aeedcap+0f, 0x1.ac7606p-1f, 0x1.a1af4ap+2f,
      0x1.fda866p-13f, 0x1.18e002p+7f, 0x1.2f7f4ap+3f, 0x1.6bb938p-4f, 0.0f, 0.0f,
      0x1.b2288p+0f, -0x1.d42812p+6f, 0.0f, 0x1.2664bcp+1f, 0x1.1ccb82p+1f, -0x1.2af874p+10f,
      -0x1.f63a2ep+9f, -0x1.46f38ap-15f, -0x1.06ae9p+5f, 0x1.567564p+7f, 0x1.2c053ep+7f, 0x1.6bedaap+2f,
      0x1.35287cp+2f, 0x1.bfe442p+2f, 0x1.9f2ca4p+9f, 0x1.28699ap+0f, 0x1.5330d6p-13f, 0x1.19a248p+9f,
      0.0f, 0.0f, 0.0f, 0.0f, 0.0f, -0x1.ce38d8p-37f,
      -0x1.1e5ed2p-6f, -0x1.9bcbcp-26f, -0x1.35fb38p-2f, -0x1.160b9cp+1f, -0x1.9661fp+1f, 0x1.73715ap+4f,
      0x1.1a0a66p+5f, 0x1.25a89ap-11f, 0x1.275906p-5f, 0x1.17cc7ep+2f, 0x1.aab51ap+1f, 0x1.82c0ap+0f,
      0.0f, -0x1.59dbc6p-5f, 0.0f, -0x1.af9ed6p-1f, 0.0f, -0x1.2dadecp-9f,
      0.0f, -0x1.bf0804p-4f, 0.0f, -0x1.05d4f6p-2f, 0.0f, -0x1.28865p+1f,
      0.0f, 0.0f, 0.0f, 0x1.201698p+7f, 0x1.2524ep+1f, 0.0f,
      0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
      0.0f, 0.0f, 0x1.6849b8p-47f, 0x1.ffe3bep-1f, 0.0f, 0.0f,
      0x1.13559p-21f, 0x1.3ac71cp-34f, 0x1.6849b8p-47f, 0x1.d0c182p-1f, 0x1.c8f55p-1f, 0x1.ffe3bep-1f,
      0x1.8a017ep-9f, 0x1.891d4ep-9f, 0x1.814c4p-9f, -0x1.983b92p+2f, -0x1.4a7724p+3f, 0x1.2c04f2p+7f,
      0x1.201698p+7f, 0x1.ddaab6p-28f, 0x1.dc9582p-20f, 0x1.6bedaap+2f, 0x1.567562p+7f, 0x1.2524e2p+1f,
      0x1.2524ep+1f, 0x1.201698p+7f, 0x1.d5efdp-18f, 0x1.ee6ffp-6f, 0x1.891d4ep-9f, 0x1.797b34p-9f,
      0x1.679ed8p-52f, 0x1.06fa6ap-13f}}, // alkalinity in French degrees
    {0x0e72752b0b08cafdull,
     {0x1.3548bap+4f, 0x1.f696d6p+3f, 0.0f, 0.0f, 0x1.058286p-4f, 0x1.6f4d26p-5f,
      0x1.68p+6f, 0x1.11857ap+6f, 0x1.b3b6dap+3f, 0x1.639288p+1f, 0x1.990558p+0f, 0x1.404a2p+2f,
      0x1.a92ab4p-2f, 0x1.ce2b8ap+6f, 0x1.6b5ce8p+4f, 0x1.433b04p+2f, 0.0f, 0.0f,
      0x1.d6cd8cp+0f, -0x1.bf8d8p+8f, 0.0f, 0x1.18c896p+2f, 0x1.152828p+2f, -0x1.a91e78p+8f,
      -0x1.303c44p+9f, -0x1.5d4d3cp-17f, -0x1.5eb568p+5f, 0x1.19c078p+7f, 0x1.1e9b02p+7f, 0x1.b3b6dap+3f,
      0x1.067bc6p+4f, 0x1.605becp+2f, 0x1.73f446p+9f, 0x1.319d5ap+0f, 0x1.bbddacp-12f, 0x1.0efc6ep+9f,
      0.0f, 0.0f, 0.0f, 0.0f, 0.0f, -0x1.2c9edcp-32f,
      -0x1.289b16p-9f, -0x1.445daep-26f, -0x1.b1ff34p-5f, -0x1.21105ap+1f, -0x1.89649ep+0f, 0x1.cb55a4p+5f,
      0x1.ea4226p+4f, 0x1.1d66a4p-16f, 0x1.d445f8p-8f, 0x1.3cc096p-6f, 0x1.a874fap+2f, 0x1.26b2c2p+0f,
      0.0f, -0x1.6a576cp-5f, 0.0f, -0x1.66c8f8p-3f, 0.0f, -0x1.fd72ccp-9f,
      0.0f, -0x1.8454d4p-11f, 0.0f, -0x1.47a898p-2f, 0.0f, -0x1.425954p+1f,
      0.0f, 0.0f, 0.0f, 0x1.c11256p+6f, 0x1.19be34p+0f, 0.0f,
      0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
      0.0f, 0.0f, 0x1.3d9cbcp-41f, 0x1.ffe59ap-1f, 0.0f, 0.0f,
      0x1.92326ap-21f, 0x1.776fe4p-33f, 0x1.3d9cbcp-41f, 0x1.cd616cp-1f, 0x1.c54ebp-1f, 0x1.ffe59ap-1f,
      0x1.5d0e24p-9f, 0x1.7788b4p-9f, 0x1.4edecp-9f, -0x1.8e1e32p+2f, -0x1.3ecee6p+3f, 0x1.1e9ac2p+7f,
      0x1.c11256p+6f, 0x1.e1294cp-28f, 0x1.a785dap-14f, 0x1.b3b6dap+3f, 0x1.19c078p+7f, 0x1.19be34p+0f,
      0x1.19be34p+0f, 0x1.c11256p+6f, 0x1.d960ecp-18f, 0x1.b7645ep+0f, 0x1.7788b4p-9f, 0x1.2634cap-9f,
      0x1.7536fap-50f, 0x1.8c544ap-12f}}, // alkalinity in German degrees
    {0x44c281bbae7f00ecull,
     {0x1.b492aep+0f, 0x1.753c06p+0f, 0x1.6ace3ep-3f, 0x1.941be4p+4f, 0x1.da7b6ap-7f, 0x1.480c4cp-6f,
      0x1.4p+6f, 0x1.1adeccp+6f, 0x1.80bdc2p+0f, 0x1.bf2482p-2f, 0x1.459c4ep-2f, 0x1.bdb2dcp+2f,
      0x1.97d5eep-14f, 0x1.d004b8p+6f, 0x1.40daa4p+1f, 0x1.0b9d8cp-4f, 0x1.4p+2f, 0x1.6e0468p-14f,
      0x1.c67becp+0f, -0x1.13ce12p+7f, 0x1.350672p-9f, 0x1.33b8eep-2f, 0x1.d32f7p-3f, -0x1.083d46p+10f,
      -0x1.ef5dbep+9f, 0x1.dec86p-14f, -0x1.11f9dap+5f, 0x1.1ae0eep+7f, 0x1.dff326p+6f, 0x1.80bdc2p+0f,
      0x1.513a0ep+0f, 0x1.bf14bcp+2f, 0x1.678f4ap+9f, 0x1.411f8cp+0f, 0x1.189b18p-12f, 0x1.0d7c9ap+9f,
      0.0f, 0.0f, 0.0f, 0x1.a124e8p-3f, 0x1.1bba92p-7f, -0x1.026a88p-35f,
      -0x1.4d823ap-5f, -0x1.d01e02p-39f, -0x1.825b4ep-5f, -0x1.436df4p-1f, -0x1.d51cf2p+1f, 0x1.414766p+3f,
      0x1.d63df8p+4f, 0x1.b4febap-10f, 0x1.8cc326p-4f, 0x1.3873d2p-2f, 0x1.753f82p+2f, 0x1.b5d0a2p-4f,
      0x1.1995dcp+9f, 0x1.bc5496p-13f, 0.0f, -0x1.276a9ep-2f, 0x1.08edd8p-1f, -0x1.4b0e4p-10f,
      0x1.48acd6p-1f, -0x1.3e728ep-10f, 0.0f, -0x1.204ef6p-2f, 0x1.de1294p-11f, -0x1.10ce1p+0f,
      0.0f, 0.0f, 0.0f, 0x1.fa3e6ep+6f, 0x1.a53acap+2f, 0.0f,
      0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
      0.0f, 0.0f, 0x1.090802p-45f, 0x1.ffe618p-1f, 0.0f, 0.0f,
      0x1.354f92p-21f, 0x1.8e603ep-34f, 0x1.090802p-45f, 0x1.d23258p-1f, 0x1.cb103ep-1f, 0x1.ffe618p-1f,
      0x1.444172p-9f, 0x1.36b8bap-9f, 0x1.412f76p-9f, -0x1.94cd3p+2f, -0x1.46fb98p+3f, 0x1.da4c8ep+6f,
      0x1.fa3e6ep+6f, 0x1.d9efeap-26f, 0x1.5ea33cp-20f, 0x1.80bdc2p+0f, 0x1.1ae0eep+7f, 0x1.a53accp+2f,
      0x1.a53acap+2f, 0x1.fa3e6ep+6f, 0x1.d24a24p-16f, 0x1.6bca48p-6f, 0x1.36b8bap-9f, 0x1.4ba632p-9f,
      0x1.d5b516p-50f, -0x1.dd4c26p-15f}}, // zinc and phosphates
    {0x19633e96b75bbd4cull,
     {0x1.279a2cp-2f, 0x1.017574p-2f, 0.0f, 0.0f, 0x1.08ea0cp-7f, 0x1.b79608p-7f,
      0x1.ep+5f, 0x1.bdcd5ap+5f, 0x1.3af16cp-2f, 0x1.c18eb4p-4f, -0x1.ece362p-2f, 0x1.05349cp+3f,
      0x1.b3d77cp-20f, 0x1.7de644p+6f, 0x1.06a562p-1f, 0x1.81c8e8p-2f, 0.0f, 0.0f,
      0x1.ae4202p+0f, -0x1.d44deap+6f, 0.0f, -0x1.cbd15cp-2f, -0x1.159bep-1f, -0x1.2346acp+10f,
      -0x1.eff806p+9f, -0x1.b86202p-15f, -0x1.1de5e2p+5f, 0x1.d1a21cp+6f, 0x1.8fde64p+6f, 0x1.3af16cp-2f,
      0x1.427598p-1f, 0x1.faa3eep+2f, 0x1.213d1ap+9f, 0x1.2ac472p+0f, 0x1.19ebb2p-11f, 0x1.88f572p+8f,
      0x1.b0367cp-18f, 0x1.0c35a6p+2f, 0.0f, 0.0f, 0.0f, -0x1.6b0a8ep-39f,
      0x1.37a372p-3f, -0x1.66aebcp-26f, -0x1.c0b8c8p-2f, -0x1.3ff3cep+1f, -0x1.e392e2p+1f, -0x1.ba8076p+3f,
      0x1.a0ad8cp+4f, 0x1.8b25dp-7f, 0x1.753cecp-4f, 0x1.7a764cp+3f, 0x1.fc2e18p+1f, 0x1.088514p+4f,
      0.0f, -0x1.391632p-5f, 0.0f, -0x1.af6b42p+0f, 0.0f, -0x1.7d1c5p-9f,
      0.0f, -0x1.3bff3ap-3f, 0x1.af4d5ep+3f, 0x1.01d176p+2f, 0.0f, -0x1.de0f4cp+0f,
      0.0f, 0.0f, 0.0f, 0x1.e4e16ap+6f, 0x1.fea70ep+3f, 0.0f,
      0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
      0.0f, 0.0f, 0x1.6849b8p-47f, 0x1.ffec5ep-1f, 0.0f, 0.0f,
      0x1.0b1b2ep-21f, 0x1.276584p-34f, 0x1.6849b8p-47f, 0x1.d72ef2p-1f, 0x1.d17d44p-1f, 0x1.ffec5ep-1f,
      0x1.1ddea8p-9f, 0x1.f7060ap-10f, 0x1.1c8fa2p-9f, -0x1.983b92p+2f, -0x1.4a7724p+3f, 0x1.7ff894p+6f,
      0x1.e4e16ap+6f, 0x1.267824p-24f, 0x1.764deap-23f, 0x1.3af16ep-2f, 0x1.d1a21ap+6f, 0x1.fea71p+3f,
      0x1.fea70ep+3f, 0x1.e4e16ap+6f, 0x1.21c1dap-14f, 0x1.8465cap-9f, 0x1.f7060ap-10f, 0x1.3d9c4p-9f,
      0x1.1333d8p-49f, -0x1.fbfa22p-13f}}, // iron, aluminium and oxalate
    {0xa2ce5de88c8f1c4full,
     {0x1.f75d88p+4f, 0x1.a4e4cep+4f, 0x1.9dc97ep-3f, 0x1.1e5228p+13f, 0x1.e3c54p-5f, 0x1.2cf0aep-4f,
      0x1.2cp+7f, 0x1.ce62dap+6f, 0x1.768318p+4f, 0x1.2ced7cp+2f, 0x1.caa53ap+0f, 0x1.3446fcp+2f,
      0x1.164f58p-4f, 0x1.2cd302p+7f, 0x1.3852dp+5f, 0x1.8ca5cep+0f, 0x1p+3f, 0x1.9098a4p-11f,
      0x1.3d7438p+1f, -0x1.9a1fc6p+7f, 0x1.985214p-10f, 0x1.e587c6p+2f, 0x1.e252ccp+2f, -0x1.9330aap+9f,
      -0x1.8946eep+9f, 0x1.36bd2ap-10f, -0x1.0d75bcp+5f, 0x1.6ec82p+7f, 0x1.8ff76p+7f, 0x1.768318p+4f,
      0x1.511c42p+4f, 0x1.55727cp+2f, 0x1.38107ep+10f, 0x1.371158p+0f, 0x1.66a3c6p-12f, 0x1.f97154p+9f,
      0x1.1895c6p+12f, 0x1.8547dep+4f, 0x1.26d2eap+4f, 0x1.8781fcp+14f, 0x1.824bb2p+2f, 0x1.cfc5dap-38f,
      0x1.246c34p-4f, 0x1.45c70ap-37f, 0x1.a8bfc4p+0f, 0x1.d48232p-1f, -0x1.3ff148p+1f, 0x1.3e215p+6f,
      0x1.47a9c6p+5f, 0x1.4592ep-15f, 0x1.5ff8p-5f, 0x1.4ed0dcp-3f, 0x1.2091f4p+2f, 0x1.2f9e86p-16f,
      0x1.55daf6p+1f, 0x1.87b55ap-11f, 0.0f, -0x1.d7d2c2p-4f, 0x1.07244p+0f, 0x1.3a9d0cp-14f,
      0x1.459c26p+3f, 0x1.2b81cap-4f, 0x1.a0110cp+2f, 0x1.3b07a2p+0f, 0x1.64f48cp-15f, -0x1.a6edep+1f,
      0.0f, 0.0f, 0.0f, 0x1.2d3cbcp+7f, 0x1.169f8ap+0f, 0.0f,
      0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
      0.0f, 0.0f, 0x1.e0596ap-44f, 0x1.ffdp-1f, 0.0f, 0.0f,
      0x1.6c77c4p-21f, 0x1.23962p-33f, 0x1.e0596ap-44f, 0x1.c5fa3p-1f, 0x1.ba7382p-1f, 0x1.ffdp-1f,
      0x1.e37338p-9f, 0x1.f4c12p-9f, 0x1.bfd184p-9f, -0x1.91e32ap+2f, -0x1.436b24p+3f, 0x1.7e008p+7f,
      0x1.2d3cbcp+7f, 0x1.348b12p-28f, 0x1.03f9b8p-15f, 0x1.768318p+4f, 0x1.6ec82p+7f, 0x1.169f88p+0f,
      0x1.169f8ap+0f, 0x1.2d3cbcp+7f, 0x1.2f6af4p-18f, 0x1.0d98c8p-1f, 0x1.f4c12p-9f, 0x1.8ae1eap-9f,
      0x1.8ef13ep-51f, 0x1.5ac466p-11f}}, // everything at 60 C
    {0x91c4be76c7b5db49ull,
     {0x1.14360cp+2f, 0x1.d2e7d8p+1f, 0.0f, 0.0f, 0x1.5c6172p-6f, 0x1.d9054ap-6f,
      0x1.68p+6f, 0x1.36850cp+6f, 0x1.c9b484p+1f, 0x1.d12cfap-1f, 0x1.7f0608p-1f, 0x1.9371b2p+2f,
      0x1.128992p-10f, 0x1.0bb80cp+7f, 0x1.7db3cp+2f, 0x1.9f12a6p-3f, 0.0f, 0.0f,
      0x1.d1838p+0f, -0x1.a1f6a6p+7f, 0.0f, 0x1.2980c4p+0f, 0x1.18f9eep+0f, -0x1.d76d32p+9f,
      -0x1.bbf8fap+9f, -0x1.5cd59cp-16f, -0x1.262a16p+5f, 0x1.466afcp+7f, 0x1.180cfp+7f, 0x1.c9b484p+1f,
      0x1.978838p+1f, 0x1.9adb16p+2f, 0x1.900ccp+9f, 0x1.318152p+0f, 0x1.d1469ep-13f, 0x1.15a8ap+9f,
      0.0f, 0.0f, 0.0f, 0.0f, 0.0f, -0x1.ace5c6p-35f,
      -0x1.0de24cp-6f, -0x1.723db6p-26f, -0x1.875a3cp-2f, -0x1.75a7b2p+1f, -0x1.b5252ep+1f, 0x1.942932p+4f,
      0x1.0d4fdp+5f, 0x1.022756p-11f, 0x1.052622p-4f, 0x1.d9b512p-1f, 0x1.19a22cp+2f, 0x1.3542ap+1f,
      0.0f, -0x1.602a8ep-5f, 0.0f, -0x1.957aap-1f, 0.0f, -0x1.5e7f42p-9f,
      0.0f, -0x1.7cbde8p-4f, 0.0f, -0x1.15d2ep-2f, 0.0f, -0x1.32a5fep+1f,
      0.0f, 0.0f, 0.0f, 0x1.198414p+7f, 0x1.19a01cp+2f, 0.0f,
      0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
      0.0f, 0.0f, 0x1.015fe2p-44f, 0x1.ffe44ep-1f, 0.0f, 0.0f,
      0x1.4ab716p-21f, 0x1.d31058p-34f, 0x1.015fe2p-44f, 0x1.cf785ep-1f, 0x1.c784fcp-1f, 0x1.ffe44ep-1f,
      0x1.763ccep-9f, 0x1.6ef198p-9f, 0x1.6fe786p-9f, -0x1.934ca2p+2f, -0x1.45254p+3f, 0x1.180cb2p+7f,
      0x1.198414p+7f, 0x1.2ccb06p-26f, 0x1.0fee16p-18f, 0x1.c9b484p+1f, 0x1.466afcp+7f, 0x1.19a01cp+2f,
      0x1.19a01cp+2f, 0x1.198414p+7f, 0x1.27eddp-16f, 0x1.1a1ec4p-4f, 0x1.6ef198p-9f, 0x1.70dd74p-9f,
      0x1.b939f8p-50f, 0x1.4a78ap-15f}}, // keeping alkalinity
    {0xa9d65380210ef872ull,
     {0x1.c65fa8p-3f, 0x1.8937a4p-3f, 0.0f, 0.0f, 0x1.085796p-6f, 0x1.a0e8c8p-6f,
      0x1.68p+6f, 0x1.44be1ep+6f, 0x1.b79334p-3f, 0x1.f2b28ap-5f, -0x1.3001c8p-1f, 0x1.fa3132p+2f,
      0x1.2befe8p-21f, 0x1.170f9p+7f, 0x1.6e9524p-2f, 0x1.18c92p-8f, 0.0f, 0.0f,
      0x1.d14c44p+0f, -0x1.08de04p+7f, 0.0f, -0x1.6bd724p-2f, -0x1.b468e4p-2f, -0x1.223ec8p+10f,
      -0x1.f60d8ep+9f, -0x1.175716p-15f, -0x1.0b8422p+5f, 0x1.543f1ep+7f, 0x1.17c362p+7f, 0x1.b79334p-3f,
      0x1.61ecb2p-3f, 0x1.bca2cap+2f, 0x1.9ddaa2p+9f, 0x1.301b8ep+0f, 0x1.d2f0dep-10f, 0x1.3578fep+9f,
      0.0f, 0.0f, 0.0f, 0.0f, 0.0f, -0x1.3dbbaap-34f,
      -0x1.5f225ep-3f, -0x1.9311c4p-26f, -0x1.95fe66p-2f, -0x1.2e34d2p+1f, -0x1.9f3c38p+1f, -0x1.6db994p+5f,
      0x1.6ff75cp+5f, 0x1.b50e7cp-6f, 0x1.e42374p-3f, 0x1.5aee9ep+4f, 0x1.d94ca6p+1f, 0x1.ce8aa4p+5f,
      0.0f, -0x1.5b85a2p-5f, 0.0f, -0x1.bf5db4p+0f, 0.0f, -0x1.2e7d54p-9f,
      0.0f, -0x1.555db4p-3f, 0.0f, -0x1.04f588p-2f, 0.0f, -0x1.2b542ap+1f,
      0.0f, 0.0f, 0.0f, 0x1.e783eap+7f, 0x1.02585cp+6f, 0.0f,
      0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
      0.0f, 0.0f, 0x1.0538bcp-46f, 0x1.ffe1aep-1f, 0.0f, 0.0f,
      0x1.221eb4p-21f, 0x1.5b1272p-34f, 0x1.0538bcp-46f, 0x1.d06f2ep-1f, 0x1.c893e6p-1f, 0x1.ffe2cap-1f,
      0x1.b9242ap-9f, 0x1.6ea9a6p-9f, 0x1.b59284p-9f, -0x1.96d1d4p+2f, -0x1.492672p+3f, 0x1.17d5cap+7f,
      0x1.841222p+7f, 0x1.d97bf8p-24f, 0x1.5d1f52p-23f, 0x1.a01604p-2f, 0x1.53887p+7f, 0x1.0fae5ep+5f,
      0x1.02585cp+6f, 0x1.e783eap+7f, 0x1.d1d3d8p-14f, 0x1.6a3488p-9f, 0x1.6ea9a6p-9f, 0x1.fc7b6p-9f,
      0x1.9aaac8p-48f, -0x1.0d6602p-11f}}, // blend mixing run
    {0x9a4601a07bd0ed42ull,
     {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
      0.0f, 0.0f, 0.0f, 0.0f, -0x1.cp+3f, 0x1.cp+3f,
      0.0f, 0.0f, 0.0f, 0x1.47fa1p-8f, 0.0f, 0.0f,
      0x1.8cp+6f, -0x1.d49fc4p+6f, 0.0f, -0x1.a26566p+2f, -0x1.c051cap+2f, -0x1.c150dcp+9f,
      -0x1.8aea2ep+9f, -0x1.21038ap-1f, -0x1.2c911ep+6f, 0.0f, 0x1.2b7ccp-40f, 0.0f,
      0x1.2b7ccp-40f, 0x1.cp+3f, 0x1.c0a34ap-5f, 0x1p+0f, 0x1.ee924p-22f, 0x1.d844bap-10f,
      0.0f, 0.0f, 0.0f, 0.0f, 0.0f, -0x1.24395ep-37f,
      -0x1.401694p-3f, -0x1.47007p-27f, -0x1.859434p+1f, -0x1.36907ap+2f, -0x1.b270e4p+2f, -0x1.84b864p+3f,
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
    // i counts through Snapshot::values, from 0 to FloatCount - 1. The bounds are running sums of
    // the terms of FloatCount: 80, then 80 + 13 = 93, then 93 + 9 = 102. If one of those records
    // gets another length, these bounds, the ones in Index and every recorded row have to change
    // together.
    if (i < 80)
        return "ResultVector";
    // Reached only for i of 80 or more, so the one comparison is enough to select 80 to 92. The
    // tests have to stay in rising order for this to hold.
    if (i < 93)
        return "ConstantsBlock";
    if (i < 102)
        return "BlendCarbonateState";
    // What is left is 102 to 109, the eight single floats that regression::Run appends last, from
    // CarbonicAcidMgL to BlendBalanceResidual. They are separate globals, so the message can give
    // only their place in that list.
    return "side value";
}
int Index(int i) {
    // Gives the place inside the record that Part names, so both must split the range at the same
    // bounds. The first 80 floats need no shift: i = 47 is ResultVector 47, the C.C.P.P. slot
    // mentioned above the table.
    if (i < 80)
        return i;
    // Takes off the 80 floats before ConstantsBlock: i = 80 gives 0 and i = 92 gives 12, its last
    // element.
    if (i < 93)
        return i - 80;
    // Takes off the 80 + 13 floats before the blend state, so i = 93 gives 0 and i = 101 gives 8.
    // The number counts floats from the start of BlendCarbonateState, since regression::Run copies
    // that object out as nine plain floats.
    if (i < 102)
        return i - 93;
    // Counts in the order of the braced list in regression::Run: i = 102 gives 0 for
    // CarbonicAcidMgL, i = 105 gives 3 for HydroxideMgL and i = 109 gives 7 for
    // BlendBalanceResidual.
    return i - 102;
}

// Runs the cases in table order and sets each snapshot against its row. The float checks use
// EXPECT, so one run lists every float that moved in every case. That list shows whether a change
// touched one slot everywhere or many slots of one water.
TEST(EngineRegression, EveryCaseKeepsItsRecordedResultsBitForBit) {
    // A case and its row are tied together by n alone. The static_assert above compares the
    // counts, 22 of each, but not the order, so a case put into the middle of kCases needs its row
    // at the same place in kRecorded. The water names behind the rows are comments that nothing
    // checks.
    for (std::size_t n = 0; n < std::size(regression::kCases); ++n) {
        const regression::Case& c = regression::kCases[n];
        // Adds the water's name to every failure reported until the end of this pass of the loop.
        // The messages below give only a record and an index, and would not say which case they
        // belong to.
        SCOPED_TRACE(c.name);
        // Run loads the case, calls the engine twice and copies the results out of the globals.
        // The comparisons below work on that copy, so no later engine call can disturb them.
        const regression::Snapshot s = regression::Run(c);
        for (int i = 0; i < regression::FloatCount; ++i) {
            const float expected = kRecorded[n].values[i];
            const float actual = s.values[i];
            // A NaN can come out with another sign or payload and still mean the same, so where a
            // NaN was recorded any NaN passes. The exception works one way only: if a number was
            // recorded and the engine now gives a NaN, this test is false and the bit comparison
            // below fails as it should.
            if (std::isnan(expected)) {
                EXPECT_TRUE(std::isnan(actual)) << Part(i) << " " << Index(i);
                continue;
            }
            // Comparing the bits is stricter than comparing the floats: 0.0f and -0.0f are equal
            // as numbers but differ here, and so do neighbours one unit in the last place apart.
            // The message prints both values in hexadecimal, which loses no digits. 0x1.9p+6, for
            // example, is exactly 100, and with an f added the printed actual value can go into
            // the table as it stands.
            EXPECT_EQ(std::bit_cast<std::uint32_t>(actual), std::bit_cast<std::uint32_t>(expected))
                << Part(i) << " " << Index(i) << ": " << std::hexfloat << actual << " instead of "
                << expected;
        }
        // The digest does not cover the full pass's EngineResults, ConstantsBlock, blend state or
        // side values; those are compared only as floats above. If this check fails while all the
        // floats agree, the change therefore lies in what the preparation pass left, in the
        // working analysis, in the side records or in an iteration count.
        EXPECT_EQ(s.digest, kRecorded[n].digest)
            << "the preparation pass's results, the working analysis or the side records changed";
    }
}

// The test above runs each case after its predecessor in the table; here each one runs after its
// successor. State that survived LoadCase would reach a case from a different water in the two
// orders, and could not match the same recorded row in both unless it had no effect on the result.
TEST(EngineRegression, RepeatedRunsGiveTheSameResults) {
    // Nothing of one recalculation leaks into the next: the cases in reverse order give the
    // same snapshots.
    for (std::size_t n = std::size(regression::kCases); n-- > 0;) {
        // The name is needed more here than above, since the two checks below say only that
        // something differs.
        SCOPED_TRACE(regression::kCases[n].name);
        const regression::Snapshot s = regression::Run(regression::kCases[n]);
        // Compared with the recorded digest and not with one kept from the test above, so this
        // test also works when it is run alone. If both tests fail, the engine's results have
        // changed; if only this one fails, the order of the cases matters.
        EXPECT_EQ(s.digest, kRecorded[n].digest);
        // Compares all 440 bytes of the 110 floats in one call. It makes no exception for NaN as
        // the first test does: a recorded NaN would have to match in sign and payload too. It does
        // not say which float differs; the first test gives that detail when the change does not
        // depend on the order.
        EXPECT_EQ(std::memcmp(s.values, kRecorded[n].values, sizeof s.values), 0);
    }
}

// Every record an engine call reads or writes, as bytes.
std::vector<unsigned char> EngineRecords() {
    // The records are laid end to end in the fixed order of the calls below, so an offset reported
    // as different can be traced by adding up their sizes. An offset smaller than sizeof
    // EngineResults lies in EngineResults itself, for instance. The bytes are a copy, which a
    // later engine call does not alter.
    std::vector<unsigned char> bytes;
    // Grown first, then copied: GCC 12 takes a range insert into a growing vector for a write past
    // its old allocation (a false -Wstringop-overflow, GCC bugs 106199 and 107852).
    auto add = [&bytes](const void* data, std::size_t size) {
        // The old size is where the new record starts, so it has to be read before the resize: 0
        // for the first record, sizeof EngineResults for the second.
        const std::size_t at = bytes.size();
        bytes.resize(at + size);
        // data() is called after the resize because growing may move the buffer; a pointer taken
        // earlier could point into freed memory. The source is one of the engine's globals and
        // never part of this buffer, so the two ranges cannot overlap, which memcpy requires.
        std::memcpy(bytes.data() + at, data, size);
    };
    add(&EngineResults, sizeof EngineResults);
    // An array is handed over without an ampersand, since its name turns into a pointer to its
    // first element. The sizeof stays in this call because here it still sees the whole array;
    // inside add only the pointer would be left.
    add(ConstantsBlock, sizeof ConstantsBlock);
    add(&BlendCarbonateState, sizeof BlendCarbonateState);
    // The single floats are reached through a list of pointers, so the size taken is that of
    // *side, one float, and not that of the pointer. The list holds the eight side values of the
    // snapshot and adds SavedCarbonicAcid and TotalCyanide.
    for (const float* side :
         {&BlendBalanceResidual, &CarbonicAcidMgL, &TotalAcidity, &HydrogenIonMgL, &HydroxideMgL,
          &PreparationAlkalinity, &PreparationAcidity, &PreparationCo2Figure, &SavedCarbonicAcid,
          &TotalCyanide})
        add(side, sizeof *side);
    add(&MineralSideBlock, sizeof MineralSideBlock);
    add(OxalateSpecies, sizeof OxalateSpecies);
    add(&OxalateTotal, sizeof OxalateTotal);
    // The whole object is taken, not only the values array that the digest covers. The inputs
    // which the test below writes between its engine calls lie in here, so a pass that rewrote its
    // own inputs would show up as a difference.
    add(&WorkingAnalysis, sizeof WorkingAnalysis);
    // Includes the balancing flags and the alkalinity form. The object is copied with any padding
    // it has, so the bytes are fit for comparing two states of the same globals within one run,
    // not for recording in a table as the digests are.
    add(&UnitSettings, sizeof UnitSettings);
    add(&EngineCopyDone, sizeof EngineCopyDone);
    // The two reaction tables are compared as well, so that a pass which altered an entry would be
    // noticed even if this water's results did not depend on it.
    add(ReactionLogK25, sizeof ReactionLogK25);
    add(ReactionEnthalpy, sizeof ReactionEnthalpy);
    return bytes;
}

// Each case takes three engine calls: a preparation pass, a full pass and the same full pass
// again. The lines between the first two hand the preparation's results over as inputs. Between
// the last two only the balancing amount is set back, so everything else the third call finds is
// what the second left behind.
TEST(EngineRegression, AFullPassRepeatedOnWhatItLeftChangesNothing) {
    // The product coupling takes the recalculation's full pass as its own first run: a second
    // full pass with the same settings must leave every record exactly as the first left it. (A
    // blend mixing run derives its pH anew in every pass; the coupling never runs in one.)
    for (const regression::Case& c : regression::kCases) {
        // Of the 22 cases only the one named "blend mixing run" sets this flag, so the other 21 go
        // through the three calls.
        if (c.blendMixingRun)
            continue;
        SCOPED_TRACE(c.name);
        // Resets the engine's globals and loads the water afresh. This matters here because the
        // previous case ended with form 3 and with species in its alkalinity slots, and those
        // settings must not reach the next water.
        regression::LoadCase(c);
        // Set before the first call only, as regression::Run does. The later calls have to find
        // the state that the call before them left, so it must not be set back to 0 between the
        // passes.
        UnitSettings.balancing.carbonateState = 0;
        // Where regression::Run ignores how a run ended, this test needs a run that gave a value,
        // because the next lines feed its results back in. ASSERT leaves the whole test function,
        // so after a failure here the remaining cases are not run.
        ASSERT_TRUE(SearchGaveValue(RunChemistryEngine().end));
        float* w = WorkingAnalysis.values;
        // Has to be read between the first and second calls, while CarbonicAcidMgL still holds
        // what the preparation pass left. It is not saved again before the third call, so both
        // full passes start with the same saved figure.
        SavedCarbonicAcid = CarbonicAcidMgL;
        // From here the slots change their meaning along with the form. For "cooling water 35 C"
        // LoadCase put 150 here as M alkalinity under form 1; now the slot takes the bicarbonate
        // that the preparation pass worked out, which is what it holds under form 3.
        w[IonSlot::MAlkalinity] = EngineResults[ResultSlot::BicarbonateAll];
        // The partner of the line above: under form 3 this slot holds carbonate and not P
        // alkalinity. Both are read from EngineResults before the next engine call, so the two
        // species come from the same pass.
        w[IonSlot::PAlkalinity] = EngineResults[ResultSlot::Carbonate];
        // Goes with form 3: LoadCase also sets this slot to 1 for that form and to 0 for every
        // other. The two run slots have to agree, whatever form the case was loaded with.
        w[IonSlot::RunCorrectedCarbonate] = 1;
        // Tells the run that slots 13 and 14 now hold species. Left at the case's own form, say 5
        // for "alkalinity in epm", it would describe the bicarbonate and carbonate just stored as
        // M and P alkalinity in that form's unit. UnitSettings.alkalinityForm is left as loaded.
        w[IonSlot::RunAlkalinityForm] = 3;
        // Cleared before each of the two full passes, so that both start from the same amount.
        // Without it the first would start with what the preparation pass left and the second with
        // what the first left, and the comparison would no longer be between two equal runs.
        EngineResults[ResultSlot::BalancingAmount] = 0;
        ASSERT_TRUE(SearchGaveValue(RunChemistryEngine().end));
        // Taken before the balancing amount is cleared again, so this copy holds the amount the
        // first full pass arrived at. The second pass starts from 0 and has to arrive at the same
        // bits.
        const std::vector<unsigned char> first = EngineRecords();
        // The only record touched between the two full passes. The other inputs, such as the
        // species in the alkalinity slots and the saved carbonic acid, are left alone on purpose:
        // writing them again would hide a pass that had changed them.
        EngineResults[ResultSlot::BalancingAmount] = 0;
        ASSERT_TRUE(SearchGaveValue(RunChemistryEngine().end));
        const std::vector<unsigned char> second = EngineRecords();
        // The std::mismatch below is given no end for the second range and reads as many bytes
        // from it as the first one has. Equal sizes are therefore a condition for calling it,
        // which is why this is an ASSERT.
        ASSERT_EQ(first.size(), second.size());
        // Stops at the first byte that differs and returns a position in each copy. When the
        // copies are equal, the first position is first.end(), which is what the next line tests.
        const auto differs = std::mismatch(first.begin(), first.end(), second.begin());
        // An EXPECT, so a case that differs does not keep the later ones from being checked. The
        // offset in the message follows the order of the calls in EngineRecords. It is a byte
        // count, so dividing by 4 gives the float only inside a record made of floats.
        EXPECT_TRUE(differs.first == first.end())
            << "byte " << (differs.first - first.begin()) << " of the records changed";
    }
}

// ClampToFloat compares magnitudes with the two limits where log10 reaches -37 and 37; the limits
// by the logarithm, as the engine first drew them, are the reference.
float ClampByLogarithm(double x) {
    // Has to come first. A NaN compares false with everything, its logarithm included, so it would
    // pass all the tests below and be returned as a NaN. It becomes the positive upper limit,
    // whatever its sign bit.
    if (std::isnan(x))
        return 1e37f;
    // Zero is taken out before the logarithm: log10(0) is minus infinity, which would count as
    // below the lower limit and turn 0 into 1e-37f. Since -0.0 == 0.0, a negative zero also comes
    // back as plain 0.0f and loses its sign.
    if (x == 0.0)
        return 0.0f;
    // The logarithm is taken of the magnitude, because log10 of a negative number is a NaN. The
    // sign is put back from x in the two limit cases below.
    const double l = std::log10(std::fabs(x));
    // A value too small is raised to the limit and not set to 0. For x = -1e-300 the logarithm is
    // -300 and the result is -1e-37f: the cast alone would underflow to -0.0f, but that still
    // carries the sign which copysign reads. The limit itself, with a logarithm of exactly -37,
    // also lands here.
    if (l <= -37.0)
        return std::copysign(1e-37f, static_cast<float>(x));
    // x = -1e300 has the logarithm 300 and gives -1e37f, and an infinity ends at the limit of its
    // sign in the same way. The limit lies below the largest float, about 3.4e38, so the result is
    // finite.
    if (l >= 37.0)
        return std::copysign(1e37f, static_cast<float>(x));
    // Only magnitudes between the two limits get here. They lie inside the range of normal floats,
    // which starts near 1.2e-38, so the conversion rounds to the nearest float and neither
    // overflows nor underflows.
    return static_cast<float>(x);
}

// Close to a limit the two methods could part: near 37 the results of log10 are about 7e-15 apart,
// so dozens of neighbouring doubles share the logarithm 37 while a comparison of magnitudes tells
// them apart. The test therefore goes through the doubles one by one and skips none.
TEST(ClampToFloat, LimitsAgreeWithTheLogarithmOnEveryDoubleNearThem) {
    for (double limit : {1e-37, 1e37}) {
        // For positive doubles, bit patterns read as integers rise in the same order as the
        // values, so adding 1 gives the next larger double and subtracting 1 the next smaller.
        const auto bits = std::bit_cast<std::uint64_t>(limit);
        // 20000 doubles on each side and the limit itself, 40001 in all, which is a band of only a
        // few parts in 10^12 around the limit. With two limits and two signs this makes 160004
        // comparisons.
        for (std::int64_t k = -20000; k <= 20000; ++k) {
            // k is converted to unsigned for the addition, so a negative k wraps round modulo 2^64
            // and the sum is still the pattern |k| steps below the limit. The limits are far from
            // 0 and from infinity, so no step leaves the positive finite doubles.
            const double m = std::bit_cast<double>(bits + k);
            for (double x : {m, -m}) {
                // The bits are compared so that a wrong sign of zero would count as a difference.
                // ASSERT stops at the first disagreement, whose input is printed in hexadecimal
                // and can be used again exactly; EXPECT could report many thousands of them.
                ASSERT_EQ(std::bit_cast<std::uint32_t>(ClampToFloat(x)),
                          std::bit_cast<std::uint32_t>(ClampByLogarithm(x)))
                    << std::hexfloat << x;
            }
        }
    }
}

// Complements the dense test around the limits with a coarse sweep over some 1.4 million
// magnitudes, each with both signs. It reaches inputs far outside the range of float, where the
// clamping decides the result, and the whole range between the limits, where the result is the
// rounded input.
TEST(ClampToFloat, AgreesWithTheLogarithmOverTheWholeRange) {
    // Magnitudes from the smallest subnormal to the largest double in steps of about 0.1 %.
    const double infinity = std::numeric_limits<double>::infinity();
    // Multiplying alone would never leave the start: the smallest subnormal times 1.001 rounds
    // back to itself, and so do its multiples up to about 500. There nextafter moves on by one
    // double, and std::max takes the product once that is larger. At the top the product overflows
    // to infinity, which ends the loop before the body sees it.
    for (double m = std::numeric_limits<double>::denorm_min(); std::isfinite(m);
         m = std::max(m * 1.001, std::nextafter(m, infinity))) {
        // The sweep itself runs over positive magnitudes only, since multiplying by 1.001 moves
        // away from zero; the negative half of the range is covered by this mirrored value.
        for (double x : {m, -m})
            ASSERT_EQ(std::bit_cast<std::uint32_t>(ClampToFloat(x)),
                      std::bit_cast<std::uint32_t>(ClampByLogarithm(x)))
                << std::hexfloat << x;
    }
}

} // namespace
