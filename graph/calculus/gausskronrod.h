#pragma once

// The 21-point Gauss-Kronrod rule on [-1, 1]: the 10-point Gauss rule and its Kronrod
// extension by 11 points, which share the Gauss nodes. The values are those computed with
// 80-digit arithmetic (L. W. Fullerton, Bell Labs, 1981) as QUADPACK publishes them, given
// here to more digits than extended holds; the tests check them against the moments of
// [-1, 1] and against the roots of the Legendre polynomial.

#include "runtime/extended.h"

#include <array>

namespace calculus::gk21 {

// The nodes in [0, 1), largest first: the odd places (1, 3, ... 9) are the Gauss nodes;
// node 10 is the centre. Each node but the centre stands for itself and its negative.
inline constexpr std::array<Extended, 11> Nodes = {
    0.995657163025808080735527280689003L,
    0.973906528517171720077964012084452L,
    0.930157491355708226001207180059508L,
    0.865063366688984510732096688423493L,
    0.780817726586416897063717578345042L,
    0.679409568299024406234327365114874L,
    0.562757134668604683339000099272694L,
    0.433395394129247190799265943165784L,
    0.294392862701460198131126603103866L,
    0.148874338981631210884826001129720L,
    0.0L,
};

// The Kronrod weight of each node.
inline constexpr std::array<Extended, 11> KronrodWeights = {
    0.011694638867371874278064396062192L,
    0.032558162307964727478818972459390L,
    0.054755896574351996031381300244580L,
    0.075039674810919952767043140916190L,
    0.093125454583697605535065465083366L,
    0.109387158802297641899210590325805L,
    0.123491976262065851077958109831074L,
    0.134709217311473325928054001771707L,
    0.142775938577060080797094273138717L,
    0.147739104901338491374841515972068L,
    0.149445554002916905664936468389821L,
};

// The Gauss weights of the nodes 1, 3, 5, 7 and 9.
inline constexpr std::array<Extended, 5> GaussWeights = {
    0.066671344308688137593568809893332L,
    0.149451349150580593145776339657697L,
    0.219086362515982043995534934228163L,
    0.269266719309996355091226921569469L,
    0.295524224714752870173892994651338L,
};

} // namespace calculus::gk21
