(set-info :status sat)(set-info :source |a source|)(set-option :produce-models true)(declare-fun r7 () Bool)
