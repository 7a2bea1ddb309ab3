/*
 * Holds the word tables for each option enum, each built once on first call as a function-local
 * static so that the returned references stay valid. The first entry of each table is the value
 * NameOf falls back to, and it matches that option's default in TAtlasOptions.
 */
#include "layout/atlas_option_names.h"

namespace tessarin {

const TNamedValues<TPacker>& PackerNames() {
  static const TNamedValues<TPacker> names{{"first-fit", TPacker::FirstFit}, {"maxrects", TPacker::MaxRects}};
  return names;
}

const TNamedValues<THeuristic>& HeuristicNames() {
  // Best comes first here even though it is last in THeuristic, because it is the default.
  static const TNamedValues<THeuristic> names{{"best", THeuristic::Best},
                                              {"best-short-side", THeuristic::BestShortSide},
                                              {"best-long-side", THeuristic::BestLongSide},
                                              {"best-area", THeuristic::BestArea},
                                              {"bottom-left", THeuristic::BottomLeft},
                                              {"contact-point", THeuristic::ContactPoint}};
  return names;
}

const TNamedValues<TSizeRule>& SizeRuleNames() {
  static const TNamedValues<TSizeRule> names{{"pot", TSizeRule::PowerOfTwo},
                                             {"mult4", TSizeRule::MultipleOf4},
                                             {"square", TSizeRule::Square},
                                             {"any", TSizeRule::Any}};
  return names;
}

const TNamedValues<TTrimMode>& TrimModeNames() {
  static const TNamedValues<TTrimMode> names{{"each", TTrimMode::Each}, {"set", TTrimMode::Set}};
  return names;
}

}  // namespace tessarin
