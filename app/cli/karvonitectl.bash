# bash completion for karvonitectl
_karvonitectl()
{
    local cur prev words cword
    _init_completion || return
    local buttons="A B X Y LB RB LT RT L R UP DOWN LFT RGT BACK STR HM M1 M2"
    case "${words[1]}" in
        --*|"") ;;
    esac
    # Skip the global options to find the command.
    local i cmd="" sub="" n=0
    for ((i = 1; i < cword; i++)); do
        case "${words[i]}" in
            --virtual-state) ((i++)) ;;
            -*) ;;
            *) if [[ -z $cmd ]]; then cmd=${words[i]}; else [[ -z $sub ]] && sub=${words[i]}; ((n++)); fi ;;
        esac
    done
    if [[ $prev == --virtual-state ]]; then
        _filedir json
        return
    fi
    if [[ -z $cmd ]]; then
        COMPREPLY=($(compgen -W "list info profile map watch doctor help --virtual --virtual-state --help --version" -- "$cur"))
        return
    fi
    case $cmd in
        profile)
            if [[ -z $sub ]]; then
                COMPREPLY=($(compgen -W "active export import" -- "$cur"))
            elif ((n == 1)); then
                COMPREPLY=($(compgen -W "1 2 3 4" -- "$cur"))
            elif [[ $sub == export || $sub == import ]] && ((n == 2)); then
                _filedir json
            fi
            ;;
        map)
            case $n in
                0) COMPREPLY=($(compgen -W "1 2 3 4" -- "$cur")) ;;
                1) COMPREPLY=($(compgen -W "$buttons" -- "$cur")) ;;
            esac
            ;;
        help)
            COMPREPLY=($(compgen -W "list info profile map watch doctor" -- "$cur"))
            ;;
    esac
} &&
    complete -F _karvonitectl karvonitectl
