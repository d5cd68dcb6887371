# bash completion for the programs of the dump suite: their options, the values those options
# take, and the trace files or folders they read. bash-completion loads it under the name of the
# program being completed; every program's name is a link to this one file.

# The trace kind labels that --kind takes: the 25 kinds of the current generation (ringview) and
# the ten of the earlier generations (ringweave).
_dumpsuite_current_kinds="DCMDTRC HCMDTRC INTTRC MODUTRC JOBTRC SSBTRC ERRTRC OBSTRC DOWNTRC
  LUCTRC LCMDTRC SVPTRC FENDTRC ONOPETRC BOBSTRC BLINKTRC BMODUTRC FCINTTRC FCMODU PREMODU GIJI
  EASYDSC PREOPE BEASY SHJOBTRC"
_dumpsuite_early_kinds="DCMDTRC HCMDTRC INTTRC MODUTRC JOBTRC SSBTRC ERRTRC OBSTRC DOWNTRC LUCTRC"

# What one program takes, into the caller's variables: options (a trailing "=" marks an option
# whose value follows in the same word), kinds (the labels of --kind), operands (file, folder or
# nothing) and output (the option whose next word names a file to write).
_dumpsuite_program() {
  options="--help --version" kinds="" operands="" output=""
  case $1 in
    ringview)
      options+=" -c -t -s -e -p --encoding= --json --kind= --from= --to="
      kinds=$_dumpsuite_current_kinds operands=file
      ;;
    ringweave)
      options+=" -c -t -p -qz220 -o --encoding= --json --kind= --from= --to="
      kinds=$_dumpsuite_early_kinds operands=file output=-o
      ;;
    loopdiag) options+=" -C0 -C1 -C2 -P0 -P1 -P2 -L0 -L1 -L2 -c0 -c1 -c2 -a0 -a1 -a2 -o -h --json" ;;
    loopdiag2) options+=" -C0 -C1 -C2 -L0 -L1 -L2 -c0 -c1 -c2 -a0 -a1 -a2 -o -h --json" ;;
    dumpcarve) options+=" -w -f -z" ;;
    packjoin) options+=" --encoding=" operands=folder ;;
    dumptriage) options+=" -o --one-path -q --force" operands=folder output=-o ;;
  esac
}

_dumpsuite() {
  local cur prev words cword split
  _init_completion -s || return
  local options kinds operands output
  _dumpsuite_program "${1##*/}"

  # The value after "--option=", for the options of this program that take one.
  if $split && [[ " $options " == *" $prev= "* ]]; then
    case $prev in
      --encoding) COMPREPLY=($(compgen -W "utf-8 cp932" -- "$cur")) ;;
      --kind)
        # A list of labels: complete the last one, keeping those before it.
        local chosen=""
        [[ $cur == *,* ]] && chosen=${cur%,*},
        COMPREPLY=($(compgen -P "$chosen" -W "$kinds" -- "${cur##*,}"))
        ;;
    esac
    return
  fi
  $split && return
  if [[ $output && $prev == "$output" ]]; then
    _filedir
    return
  fi

  if [[ $cur == -* ]]; then
    COMPREPLY=($(compgen -W "$options" -- "$cur"))
    [[ ${COMPREPLY-} == *= ]] && compopt -o nospace
    return
  fi
  case $operands in
    file) _filedir ;;
    folder) _filedir -d ;;
  esac
}
complete -F _dumpsuite autocarve dumpcarve dumptriage hardflag keycode loopdiag loopdiag2 packjoin ringview ringweave
